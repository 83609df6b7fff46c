/*
 * A modal prompt for a nickname: an editable combo preloaded with the nicknames stored in section
 * Pvt, where typed blanks become character 160 and OK is enabled only while text is present.
 * Accepting with tag f or c pushes the nickname to the front of that stored list.
 */
#include "ranking/verficha.h"

#include "platform/configuracoes.h"
#include "ranking/textosranking.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace marapa::ranking {

namespace {
const QString kSecao = QStringLiteral("Pvt");
QString chave(int i)
{
    return QStringLiteral("UltMsg") + QString::number(i);
}
} // namespace

VerFicha::VerFicha(plataforma::Configuracoes &config, const QString &tag, const QString &titulo,
                   const QString &pergunta, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint), Tag(tag), m_config(config)
{
    setObjectName(QStringLiteral("VerFicha"));
    setWindowTitle(titulo);
    m_txt = new QLabel(pergunta, this);
    m_txt->setObjectName(QStringLiteral("txt"));
    m_txt->setWordWrap(true);
    m_jogador = new QComboBox(this);
    m_jogador->setObjectName(QStringLiteral("Jogador"));
    m_jogador->setEditable(true);
    m_jogador->setInsertPolicy(QComboBox::NoInsert);
    QStringList recentes;
    // Empty and repeated values are skipped, and the list is shown sorted without regard to case
    // rather than newest first.
    for (int i = 0; i < kRecentes; ++i) {
        const QString apelido = m_config.ler(kSecao, chave(i));
        if (!apelido.isEmpty() && !recentes.contains(apelido))
            recentes << apelido;
    }
    recentes.sort(Qt::CaseInsensitive);
    m_jogador->addItems(recentes);
    // The combo starts with no choice and no text, so OK stays disabled until something is typed
    // or picked.
    m_jogador->setCurrentIndex(-1);
    m_jogador->setEditText(QString());

    auto *botoes = new QDialogButtonBox(this);
    m_ok = botoes->addButton(QStringLiteral("&OK"), QDialogButtonBox::AcceptRole);
    m_ok->setDefault(true);
    m_ok->setEnabled(false);
    botoes->addButton(QStringLiteral("&Cancelar"), QDialogButtonBox::RejectRole);
    connect(botoes, &QDialogButtonBox::accepted, this, &VerFicha::aceitar);
    connect(botoes, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(m_jogador, &QComboBox::editTextChanged, this, [this](const QString &texto) {
        // A typed blank is the character 160 of nicknames.
        if (texto.contains(QLatin1Char(' '))) {
            QLineEdit *editor = m_jogador->lineEdit();
            // The cursor is put back after the swap; each blank is replaced by one character, so
            // the position still fits.
            const int cursor = editor->cursorPosition();
            editor->setText(semEspacos(texto));
            editor->setCursorPosition(cursor);
        }
        // This check sees the untrimmed text, so aceitar checks again after trimming.
        m_ok->setEnabled(!m_jogador->currentText().isEmpty());
    });

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_txt);
    auto *linha = new QHBoxLayout;
    linha->addWidget(new QLabel(QStringLiteral("Jogador:"), this));
    linha->addWidget(m_jogador, 1);
    layout->addLayout(linha);
    layout->addWidget(botoes);
    setMinimumWidth(340);
}

QString VerFicha::escolhido() const
{
    return semEspacos(m_jogador->currentText().trimmed());
}

void VerFicha::aceitar()
{
    const QString apelido = escolhido();
    if (apelido.isEmpty())
        return;
    if (Tag == QLatin1String("f") || Tag == QLatin1String("c")) {
        // Shifts the list one key down, 8 to 9 and so on to 0 to 1, dropping the value of UltMsg9
        // before the new nickname takes UltMsg0; lookups with tag l are not remembered.
        for (int i = kRecentes - 1; i >= 1; --i)
            m_config.gravar(kSecao, chave(i), m_config.ler(kSecao, chave(i - 1)));
        m_config.gravar(kSecao, chave(0), apelido);
    }
    accept();
}

} // namespace marapa::ranking
