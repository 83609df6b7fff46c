/*
 * Shows a player's profile in three tabs, filled piece by piece from the server's replies.
 * preparar() sets the nickname and photo, and fi() fills the personal data and shows the window
 * with the other two tabs hidden. fic() with fid(), and fie(), show the connection and team tabs
 * again when their data arrives. Choosing a room in the Canais box sends a "fia" request, whose
 * reply fia() and then fib() write into the points fields; the caption of the consecutive-points
 * row tells fia() which unit to use. Most fields are found again by object name through campo().
 */
#include "ranking/ficha.h"

#include "core/cliente.h"
#include "core/protocolo/argumentos.h"
#include "core/protocolo/numeros.h"
#include "mainwindow/imagem.h"
#include "ranking/rotuloclicavel.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>

namespace marapa::ranking {

namespace {
// Shown where the server sends "-" for a value.
const QString kNaoDisponivel = QStringLiteral("<não disponível>");
const QColor kAzul(0, 0, 255);
const QColor kVerde(0, 128, 0);
/// The data role of a room entry's type (its id is the entry's user data).
constexpr int kPapelTipo = Qt::UserRole + 1;

// Both an empty text and "-" count as no value; links with no value get their row hidden.
bool vazio(const QString &texto)
{
    return texto.isEmpty() || texto == QLatin1String("-");
}
} // namespace

Ficha::Ficha(core::Cliente &cliente, core::FonteImagens *fotos, const QList<SalaListada> &salas,
             QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint), m_cliente(cliente),
      m_salas(salas)
{
    setObjectName(QStringLiteral("ficha"));
    m_foto = new janelas::Imagem(fotos, this);
    m_foto->setObjectName(QStringLiteral("Foto"));
    m_foto->setFixedSize(47, 60);
    m_foto->setFundo(palette().color(QPalette::Base));
    m_apelido = new QLineEdit(this);
    m_apelido->setObjectName(QStringLiteral("Apelido"));
    m_apelido->setReadOnly(true);
    QFont negrito = m_apelido->font();
    negrito.setBold(true);
    m_apelido->setFont(negrito);
    m_nome = new QLineEdit(this);
    m_nome->setObjectName(QStringLiteral("Nome"));
    m_nome->setReadOnly(true);
    auto *fechar = new QPushButton(QStringLiteral("&Fechar"), this);
    fechar->setDefault(true);
    connect(fechar, &QPushButton::clicked, this, &QDialog::close);

    m_abas = new QTabWidget(this);
    m_abas->setObjectName(QStringLiteral("SST_Fichas"));
    // Tab order matters: fi, fic and fie hide and show tabs 1 and 2 by index.
    m_abas->addTab(criarDados(), QStringLiteral("Dados Pessoais"));
    m_abas->addTab(criarConexao(), QStringLiteral("Sua Conexão"));
    m_abas->addTab(criarEquipe(), QStringLiteral("Equipe"));

    auto *topo = new QGridLayout;
    topo->addWidget(m_foto, 0, 0, 2, 1);
    topo->addWidget(m_apelido, 0, 1);
    topo->addWidget(m_nome, 1, 1);
    topo->addWidget(fechar, 0, 2);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(topo);
    layout->addWidget(m_abas);
    // The dialog keeps the size its layout needs, which changes as tabs and rows are shown or
    // hidden.
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

QLineEdit *Ficha::novoCampo(const QString &nome)
{
    // Parented to the dialog so campo() finds it by name anywhere below it; addRow later moves it
    // into its tab.
    auto *c = new QLineEdit(this);
    c->setObjectName(nome);
    c->setReadOnly(true);
    c->setMinimumWidth(220);
    return c;
}

QLineEdit *Ficha::campo(const QString &nome) const
{
    // Searches all descendants by object name; each name passed here must be one given to
    // novoCampo, as callers use the result unchecked.
    return findChild<QLineEdit *>(nome);
}

QWidget *Ficha::criarDados()
{
    auto *aba = new QWidget;
    auto *f = new QFormLayout;
    // Kept so mostrarLink can hide the e-mail and home page rows.
    m_formDados = f;
    f->addRow(QStringLiteral("Registrado em:"), novoCampo(QStringLiteral("registro")));
    f->addRow(QStringLiteral("Última vez visto:"), novoCampo(QStringLiteral("ultvisita")));
    f->addRow(QStringLiteral("Data de nascimento:"), novoCampo(QStringLiteral("nascimento")));
    m_email = new RotuloClicavel(aba);
    m_email->setObjectName(QStringLiteral("email"));
    m_email->setTextFormat(Qt::PlainText);
    m_email->comoLink(kAzul);
    connect(m_email, &RotuloClicavel::clicado, this, [this] {
        const QUrl endereco = enderecoDeEmail(m_email->text());
        // Only an address that comes out valid and non-empty is opened.
        if (endereco.isValid() && !endereco.isEmpty())
            m_cliente.lancador().abrirEndereco(endereco);
    });
    f->addRow(QStringLiteral("E-Mail:"), m_email);
    m_homepage = new RotuloClicavel(aba);
    m_homepage->setObjectName(QStringLiteral("homepage"));
    m_homepage->setTextFormat(Qt::PlainText);
    m_homepage->comoLink(kAzul);
    connect(m_homepage, &RotuloClicavel::clicado, this,
            [this] { abrirPagina(m_homepage->text()); });
    f->addRow(QStringLiteral("Home Page:"), m_homepage);
    f->addRow(QStringLiteral("Cidade:"), novoCampo(QStringLiteral("Cidade")));

    auto *quadro = new QGroupBox(QStringLiteral("Canais"), aba);
    m_canais = new QComboBox(quadro);
    m_canais->setObjectName(QStringLiteral("cmb_Canais"));
    m_canais->addItem(QStringLiteral("*** Títulos"));
    m_canais->addItem(QStringLiteral("*** Quiz [Total]"));
    m_canais->addItem(QStringLiteral("*** Quiz [Geral Mensal]"));
    // Each room shows its name; its id and type ride along as the entry's data.
    for (const SalaListada &s : std::as_const(m_salas)) {
        // Only rooms of type 1, 4 or a type salaDeTabuleiro accepts are listed, so positions here
        // differ from those in the room list.
        if (s.tipo == 1 || s.tipo == 4 || salaDeTabuleiro(s.tipo)) {
            m_canais->addItem(s.nome, s.id);
            // The type goes under its own role, since addItem put the id under Qt::UserRole.
            m_canais->setItemData(m_canais->count() - 1, s.tipo, kPapelTipo);
        }
    }
    // No entry is selected at first, so nothing is asked until the player picks one.
    m_canais->setCurrentIndex(-1);
    connect(m_canais, &QComboBox::activated, this, &Ficha::escolherSala);
    auto *pontos = new QFormLayout;
    pontos->addRow(m_canais);
    pontos->addRow(QStringLiteral("Pontos:"), novoCampo(QStringLiteral("pontos")));
    pontos->addRow(QStringLiteral("Pnts. no mês anterior:"), novoCampo(QStringLiteral("apontos")));
    m_lCpontos = new QLabel(QStringLiteral("Pnts. consecutivos:"), quadro);
    m_lCpontos->setObjectName(QStringLiteral("l_cpontos"));
    pontos->addRow(m_lCpontos, novoCampo(QStringLiteral("cpontos")));
    pontos->addRow(QStringLiteral("Posição no ranking:"), novoCampo(QStringLiteral("pos")));
    m_frmTitulos = new QFrame(quadro);
    m_frmTitulos->setObjectName(QStringLiteral("frm_títulos"));
    m_lblTitulo = new QLabel(QStringLiteral("Nenhum título conquistado"), m_frmTitulos);
    m_lblTitulo->setObjectName(QStringLiteral("lbl_título"));
    (new QVBoxLayout(m_frmTitulos))->addWidget(m_lblTitulo);
    // Shown only while the Títulos entry is chosen.
    m_frmTitulos->hide();
    pontos->addRow(m_frmTitulos);
    quadro->setLayout(pontos);

    auto *layout = new QVBoxLayout(aba);
    layout->addLayout(f);
    layout->addWidget(quadro);
    return aba;
}

QWidget *Ficha::criarConexao()
{
    auto *aba = new QWidget;
    auto *f = new QFormLayout(aba);
    f->addRow(QStringLiteral("Versão do cliente:"), novoCampo(QStringLiteral("versão")));
    m_salasDoJogador = new QPlainTextEdit(aba);
    m_salasDoJogador->setObjectName(QStringLiteral("canais"));
    m_salasDoJogador->setReadOnly(true);
    m_salasDoJogador->setMaximumHeight(90);
    f->addRow(QStringLiteral("Salas:"), m_salasDoJogador);
    return aba;
}

QWidget *Ficha::criarEquipe()
{
    auto *aba = new QWidget;
    auto *f = new QFormLayout(aba);
    m_formEquipe = f;
    m_qeqp = new RotuloClicavel(aba);
    m_qeqp->setObjectName(QStringLiteral("QEqp"));
    m_qeqp->setTextFormat(Qt::PlainText);
    m_qeqp->comoLink(kVerde);
    connect(m_qeqp, &RotuloClicavel::clicado, this, [this] {
        if (!m_qeqp->text().isEmpty())
            Q_EMIT equipePedida(m_qeqp->text());
    });
    f->addRow(QStringLiteral("Quiz Equipe:"), m_qeqp);
    f->addRow(QStringLiteral("Capitão da equipe:"), novoCampo(QStringLiteral("QEqp_Capitão")));
    f->addRow(QStringLiteral("Pontos pela equipe:"), novoCampo(QStringLiteral("QEQP_Pnt")));
    m_qeqpUrl = new RotuloClicavel(aba);
    m_qeqpUrl->setObjectName(QStringLiteral("QEQP_URL"));
    m_qeqpUrl->setTextFormat(Qt::PlainText);
    m_qeqpUrl->comoLink(kAzul);
    connect(m_qeqpUrl, &RotuloClicavel::clicado, this, [this] { abrirPagina(m_qeqpUrl->text()); });
    f->addRow(QStringLiteral("Home Page:"), m_qeqpUrl);
    return aba;
}

void Ficha::abrirPagina(const QString &texto)
{
    const QUrl endereco = enderecoDePagina(texto);
    // An empty address from enderecoDePagina is not opened.
    if (!endereco.isEmpty())
        m_cliente.lancador().abrirEndereco(endereco);
}

void Ficha::mostrarLink(QWidget *link, bool visivel)
{
    // Only the team URL lives in the team form; the e-mail and home page rows are in the personal
    // data form. setRowVisible hides the whole row, caption included.
    QFormLayout *f = link == m_qeqpUrl ? m_formEquipe : m_formDados;
    f->setRowVisible(link, visivel);
}

void Ficha::preparar(const QString &apelido)
{
    // Runs before the data arrives, so the title, nickname and photo are set from the nickname
    // alone.
    setWindowTitle(QStringLiteral("Ficha de '") + apelido + QLatin1Char('\''));
    m_apelido->setText(apelido);
    m_foto->setFoto(apelido);
}

QString Ficha::apelido() const
{
    return m_apelido->text();
}

void Ficha::fi(const protocolo::Argumentos &a)
{
    m_apelido->setText(a[1]);
    m_email->setText(a[2]);
    mostrarLink(m_email, !vazio(a[2]));
    // Two values joined by six spaces, the same form used for a[5] and a[6] below.
    campo(QStringLiteral("registro"))->setText(a[3] + QString(6, QLatin1Char(' ')) + a[4]);
    campo(QStringLiteral("ultvisita"))->setText(a[5] + QString(6, QLatin1Char(' ')) + a[6]);
    campo(QStringLiteral("nascimento"))->setText(a[7]);
    m_homepage->setText(a[9]);
    mostrarLink(m_homepage, !vazio(a[9]));
    QString cidade = a[10] + QStringLiteral(" - ") + a[11];
    // For example "Rio_de_Janeiro" and "RJ" become "Rio de Janeiro - RJ".
    campo(QStringLiteral("Cidade"))->setText(cidade.replace(QLatin1Char('_'), QLatin1Char(' ')));
    m_nome->setText(a[12]);
    // The connection and team tabs stay hidden unless fic or fie arrive for this profile.
    m_abas->setTabVisible(1, false);
    m_abas->setTabVisible(2, false);
    // fi is the call that brings the window up.
    show();
    raise();
}

void Ficha::escolherSala(int indice)
{
    // Indexes out of range, -1 included, do nothing.
    if (indice < 0 || indice >= m_canais->count())
        return;
    // escolherSalaPorId also calls this, so the box moves to the chosen entry when it is not
    // already there.
    if (m_canais->currentIndex() != indice)
        m_canais->setCurrentIndex(indice);
    // Títulos sends no request: it only shows the frame whose text fif fills.
    if (indice == 0) {
        m_frmTitulos->show();
        m_frmTitulos->raise();
        return;
    }
    // Fixed entries map to codes: Quiz [Total] sends -1, Geral Mensal -2, and a room sends its id,
    // so room 37 for player nick sends "fia nick 37".
    const QString codigo = indice == 1   ? QStringLiteral("-1")
                           : indice == 2 ? QStringLiteral("-2")
                                         : QString::number(m_canais->itemData(indice).toInt());
    m_frmTitulos->hide();
    m_cliente.EnviarLinha(QStringLiteral("fia ") + apelido() + QLatin1Char(' ') + codigo);
    // The previous room's numbers are cleared so they do not stay on screen while the reply is on
    // its way.
    for (const char *nome : {"pontos", "apontos", "cpontos", "pos"})
        campo(QString::fromLatin1(nome))->clear();
    // Board rooms count games instead of consecutive points, and fia reads this caption back to
    // choose its unit; fixed entries carry no type and pass 0.
    const bool jogos = salaDeTabuleiro(m_canais->itemData(indice, kPapelTipo).toInt());
    m_lCpontos->setText(jogos ? QStringLiteral("Jogos:") : QStringLiteral("Pnts. consecutivos:"));
}

bool Ficha::escolherSalaPorId(int sala)
{
    // Entries are matched by the id they carry: the list leaves out hidden and chat rooms, so
    // a position in the room list does not point at the same room here.
    for (int i = 3; i < m_canais->count(); ++i) {
        // The search starts at index 3, past the three fixed entries.
        if (m_canais->itemData(i).toInt() == sala) {
            escolherSala(i);
            return true;
        }
    }
    // A room not in the box selects and asks nothing.
    return false;
}

void Ficha::fia(const protocolo::Argumentos &a)
{
    // A "-" for the previous month shows <não disponível> instead of a count.
    campo(QStringLiteral("pontos"))->setText(contagem(a[2], QStringLiteral("ponto")));
    campo(QStringLiteral("apontos"))
        ->setText(a[3] == QLatin1String("-") ? kNaoDisponivel
                                             : contagem(a[3], QStringLiteral("ponto")));
    // The unit comes from the caption escolherSala set, so this reply must follow the choice it
    // answers.
    const bool jogos = m_lCpontos->text() == QLatin1String("Jogos:");
    campo(QStringLiteral("cpontos"))
        ->setText(a[4] == QLatin1String("-")
                      ? kNaoDisponivel
                      : contagem(a[4], jogos ? QStringLiteral("jogo") : QStringLiteral("ponto")));
    // Nobody is placed without points, nor at position 0 (a board game not played yet).
    const bool colocado = a[2] != QLatin1String("0") && protocolo::Val(a[5]) > 0;
    // For example points "12" with position "7" gives "7ª colocação", while points "0" gives "<não
    // colocado>" whatever the position.
    campo(QStringLiteral("pos"))
        ->setText(colocado ? a[5] + QStringLiteral("ª colocação")
                           : QStringLiteral("<não colocado>"));
}

void Ficha::fib(const protocolo::Argumentos &a)
{
    QLineEdit *pontos = campo(QStringLiteral("pontos"));
    // Appends to the text fia wrote, so fib must come after fia; wins 5, draws 2 and losses 1 add
    // " [V:5 E:2 D:1]".
    pontos->setText(pontos->text() + QStringLiteral(" [V:") + a[2] + QStringLiteral(" E:") + a[3] +
                    QStringLiteral(" D:") + a[4] + QLatin1Char(']'));
}

void Ficha::fic(const protocolo::Argumentos &a)
{
    m_abas->setTabVisible(1, true);
    QString versao = a[2];
    // Revision "0" adds nothing; version "2.1" with revision "3" gives "2.1      (Revisão 3)".
    if (a[3] != QLatin1String("0"))
        versao += QStringLiteral("      (Revisão ") + a[3] + QLatin1Char(')');
    campo(QStringLiteral("versão"))->setText(versao);
    // Emptied here so the fid lines that follow start a fresh list; fic must come before them.
    m_salasDoJogador->clear();
}

void Ficha::fid(const QString &nomeSala)
{
    // Adds one line for each room name passed in.
    m_salasDoJogador->appendPlainText(nomeSala);
}

void Ficha::fie(const protocolo::Argumentos &a)
{
    m_abas->setTabVisible(2, true);
    m_qeqp->setText(a[2]);
    campo(QStringLiteral("QEqp_Capitão"))->setText(a[3]);
    campo(QStringLiteral("QEQP_Pnt"))->setText(a[4]);
    m_qeqpUrl->setText(a[5]);
    // The home page row is hidden when the team has no address.
    mostrarLink(m_qeqpUrl, !vazio(a[5]));
}

void Ficha::fif(const protocolo::Argumentos &a)
{
    // The plural is used only above one: "1 título mensal conquistado" but "3 títulos mensais
    // conquistados"; 0 takes the singular.
    m_lblTitulo->setText(a[2] + QStringLiteral(" título") +
                         (protocolo::Val(a[2]) > 1 ? QStringLiteral("s mensais conquistados")
                                                   : QStringLiteral(" mensal conquistado")));
}

} // namespace marapa::ranking
