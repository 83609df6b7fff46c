/*
 * Shows a past month's ranking of one room in an embedded browser. The three combo boxes feed
 * endereco(), which builds the page address from the room id, year and month. Choosing any of them
 * runs aoEscolher(), which shows the browser with the wait frame raised over it and starts
 * navigation. The browser's load callback, aoCarregar(), hides the wait frame once a page loads.
 * Both widgets of the stack are visible together, so raising or hiding the wait frame is what
 * covers or uncovers the page.
 */
#include "ranking/arqranking.h"

#include "platform/navegador.h"
#include "ranking/textosranking.h"

#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QStackedLayout>
#include <QUrlQuery>

namespace marapa::ranking {

namespace {
// Fixed port put into every archive address built by endereco().
constexpr int kPortaArquivo = 8004;
// First year offered; the year list runs from it up to the current year.
constexpr int kPrimeiroAno = 2000;
const char *const kMeses[] = {"Janeiro",  "Fevereiro", "Março",    "Abril",
                              "Maio",     "Junho",     "Julho",    "Agosto",
                              "Setembro", "Outubro",   "Novembro", "Dezembro"};
} // namespace

ArqRanking::ArqRanking(std::unique_ptr<plataforma::Navegador> ie,
                       const QList<QPair<QString, int>> &salas, const QString &servidor,
                       int anoAtual, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint), m_ie(std::move(ie)),
      m_servidor(servidor)
{
    setObjectName(QStringLiteral("Arq_Ranking"));
    setWindowTitle(QStringLiteral("Ranking - Arquivo"));
    resize(560, 460);

    m_sala = new QComboBox(this);
    m_sala->setObjectName(QStringLiteral("cmb_Sala"));
    m_sala->addItem(QStringLiteral("*** Quiz [Geral Mensal]"));
    for (const auto &[nome, id] : salas)
        m_sala->addItem(entradaComId(nome, id));
    // Sorting reorders the entries by text, so their positions no longer follow `salas`;
    // endereco() reads the id back from the entry text instead.
    m_sala->model()->sort(0);
    // No room or month is selected at start, so endereco() stays empty until the player picks
    // both; the year starts at index 0, so it always has a value.
    m_sala->setCurrentIndex(-1);
    m_mes = new QComboBox(this);
    m_mes->setObjectName(QStringLiteral("cmb_Mês"));
    for (const char *mes : kMeses)
        m_mes->addItem(QString::fromUtf8(mes));
    m_mes->setCurrentIndex(-1);
    m_ano = new QComboBox(this);
    m_ano->setObjectName(QStringLiteral("cmb_Ano"));
    // An anoAtual before 2000 still yields the single year 2000; an anoAtual of 2003 yields four
    // entries, 2000 to 2003.
    for (int ano = kPrimeiroAno; ano <= qMax(anoAtual, kPrimeiroAno); ++ano)
        m_ano->addItem(QString::number(ano));
    m_ano->setCurrentIndex(0);

    auto *escolhas = new QHBoxLayout;
    escolhas->addWidget(new QLabel(QStringLiteral("Sala:"), this));
    escolhas->addWidget(m_sala, 1);
    escolhas->addWidget(new QLabel(QStringLiteral("Data:"), this));
    escolhas->addWidget(m_mes);
    escolhas->addWidget(m_ano);

    m_aguarde = new QFrame(this);
    m_aguarde->setObjectName(QStringLiteral("aguarde"));
    auto *texto = new QLabel(QStringLiteral("Aguarde..."), m_aguarde);
    texto->setFont(QFont(QStringLiteral("Arial Black"), 24));
    texto->setAlignment(Qt::AlignCenter);
    (new QHBoxLayout(m_aguarde))->addWidget(texto);

    auto *pagina = new QWidget(this);
    auto *pilha = new QStackedLayout(pagina);
    // StackAll keeps both widgets shown at once, one over the other; the wait frame covers the
    // browser only while it is raised above it.
    pilha->setStackingMode(QStackedLayout::StackAll);
    m_ie->controle()->setObjectName(QStringLiteral("ie"));
    pilha->addWidget(m_aguarde);
    pilha->addWidget(m_ie->controle());
    m_ie->controle()->hide();
    m_aguarde->hide();

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(escolhas);
    layout->addWidget(pagina, 1);

    m_ie->setAoCarregar([this](bool ok) { aoCarregar(ok); });
    // activated fires only on the player's choices, not on the setCurrentIndex calls above, so
    // building the dialog navigates nowhere.
    for (QComboBox *c : {m_sala, m_mes, m_ano})
        connect(c, &QComboBox::activated, this, &ArqRanking::aoEscolher);
}

ArqRanking::~ArqRanking()
{
    // The callback captures this; clearing it keeps a late load report from reaching the dialog
    // while it is destroyed, since m_ie is destroyed only after this body runs.
    m_ie->setAoCarregar({});
}

QWidget *ArqRanking::ie() const
{
    return m_ie->controle();
}

bool ArqRanking::escolhido() const
{
    return m_sala->currentIndex() >= 0 && m_mes->currentIndex() >= 0;
}

QUrl ArqRanking::endereco() const
{
    if (!escolhido())
        return {};
    // The id is taken from the last five characters of the entry text with spaces removed, so each
    // room entry must end with its id inside that width.
    QString sala = m_sala->currentText().right(5);
    sala.remove(QLatin1Char(' '));
    QUrl url;
    url.setScheme(QStringLiteral("http"));
    url.setHost(m_servidor);
    url.setPort(kPortaArquivo);
    url.setPath(QStringLiteral("/cgi-bin/ranking.cgi"));
    QUrlQuery consulta;
    consulta.addQueryItem(QStringLiteral("sala"), sala);
    // The month index is zero-based: March (index 2) becomes 03, so year 2005 gives data=2005-03.
    consulta.addQueryItem(
        QStringLiteral("data"),
        m_ano->currentText() + QLatin1Char('-') +
            QStringLiteral("%1").arg(m_mes->currentIndex() + 1, 2, 10, QLatin1Char('0')));
    url.setQuery(consulta);
    return url;
}

void ArqRanking::aoEscolher()
{
    // Until both a room and a month are picked, a choice only changes its box.
    if (!escolhido())
        return;
    m_ie->controle()->show();
    m_aguarde->show();
    // The wait frame stays above the browser until a successful load lets aoCarregar hide it.
    m_aguarde->raise();
    m_ie->navegar(endereco());
}

void ArqRanking::aoCarregar(bool ok)
{
    // A page that failed leaves the wait frame up.
    if (!ok || !escolhido())
        return;
    m_aguarde->hide();
    m_ie->controle()->show();
}

} // namespace marapa::ranking
