#include "platform/dialogosqt.h"

#include <QApplication>
#include <QGridLayout>
#include <QInputDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QSpacerItem>

namespace marapa::plataforma {
namespace {

struct BotaoResposta
{
    QMessageBox::StandardButton botao;
    int resposta;
};

QList<BotaoResposta> botoesDe(int flags)
{
    switch (flags & 7) {
    case Botoes::OKCancelar:
        return {{QMessageBox::Ok, Resposta::OK}, {QMessageBox::Cancel, Resposta::Cancelar}};
    case Botoes::AbortarRepetirIgnorar:
        return {{QMessageBox::Abort, Resposta::Abortar},
                {QMessageBox::Retry, Resposta::Repetir},
                {QMessageBox::Ignore, Resposta::Ignorar}};
    case Botoes::SimNaoCancelar:
        return {{QMessageBox::Yes, Resposta::Sim},
                {QMessageBox::No, Resposta::Nao},
                {QMessageBox::Cancel, Resposta::Cancelar}};
    case Botoes::SimNao:
        return {{QMessageBox::Yes, Resposta::Sim}, {QMessageBox::No, Resposta::Nao}};
    case Botoes::RepetirCancelar:
        return {{QMessageBox::Retry, Resposta::Repetir}, {QMessageBox::Cancel, Resposta::Cancelar}};
    default:
        return {{QMessageBox::Ok, Resposta::OK}};
    }
}

QMessageBox::Icon iconeDe(int flags)
{
    switch (flags & 0x70) {
    case Botoes::IconeErro:
        return QMessageBox::Critical;
    case Botoes::IconePergunta:
        return QMessageBox::Question;
    case Botoes::IconeAviso:
        return QMessageBox::Warning;
    case Botoes::IconeInformacao:
        return QMessageBox::Information;
    default:
        return QMessageBox::NoIcon;
    }
}

constexpr const char *kFechadaPeloPrograma = "fechadaPeloPrograma";

/// A box at least as wide as its title needs in the desktop's title bar, so that the window
/// manager never shortens it: the title's width in a bold face a little larger than the
/// program's (title bars use one), and room for the title bar's buttons on both sides, since
/// the title is often centred.
void reservarTitulo(QMessageBox &caixa)
{
    auto *grade = qobject_cast<QGridLayout *>(caixa.layout());
    if (!grade || caixa.windowTitle().isEmpty())
        return;
    grade->addItem(new QSpacerItem(DialogosQt::larguraParaTitulo(caixa.windowTitle()), 0,
                                   QSizePolicy::Minimum, QSizePolicy::Minimum),
                   grade->rowCount(), 0, 1, grade->columnCount());
}

} // namespace

int DialogosQt::larguraParaTitulo(const QString &titulo)
{
    QFont fonte = QApplication::font();
    fonte.setBold(true);
    fonte.setPointSizeF(fonte.pointSizeF() * 1.25);
    constexpr int kBotoesDaBarra = 3 * 32;
    return QFontMetrics(fonte).horizontalAdvance(titulo) + 2 * kBotoesDaBarra;
}

static int respostaAoFechar(const QList<BotaoResposta> &botoes)
{
    return botoes.size() == 1 ? botoes.first().resposta : botoes.last().resposta;
}

int DialogosQt::Mensagem(const QString &texto, int flags, const QString &titulo)
{
    QMessageBox caixa(iconeDe(flags), titulo, texto, QMessageBox::NoButton, m_pai);
    caixa.setTextFormat(Qt::PlainText);
    caixa.setWindowFlag(Qt::WindowStaysOnTopHint, true);
    const QList<BotaoResposta> botoes = botoesDe(flags);
    for (const BotaoResposta &b : botoes)
        caixa.addButton(b.botao);
    reservarTitulo(caixa);
    caixa.setDefaultButton(botoes.first().botao);
    m_abertas.append(&caixa);
    caixa.exec();
    m_abertas.removeAll(&caixa);
    if (caixa.property(kFechadaPeloPrograma).toBool())
        return Resposta::Nenhuma;
    const auto clicado = caixa.standardButton(caixa.clickedButton());
    for (const BotaoResposta &b : botoes) {
        if (b.botao == clicado)
            return b.resposta;
    }
    // Closed from the title bar: the answer of the last button (Cancel, No or OK).
    return respostaAoFechar(botoes);
}

void DialogosQt::fecharMensagem(const QString &texto)
{
    const auto abertas = m_abertas;
    for (const QPointer<QMessageBox> &caixa : abertas) {
        if (caixa && caixa->text() == texto) {
            caixa->setProperty(kFechadaPeloPrograma, true);
            caixa->done(0);
        }
    }
}

bool DialogosQt::Entrada(const QString &pergunta, const QString &titulo, QString &resposta)
{
    QInputDialog caixa(m_pai);
    caixa.setWindowTitle(titulo);
    caixa.setLabelText(pergunta);
    caixa.setTextValue(resposta);
    // The dialog takes its width from its box: a wide enough box keeps the title whole.
    if (auto *linha = caixa.findChild<QLineEdit *>())
        linha->setMinimumWidth(larguraParaTitulo(titulo));
    if (caixa.exec() != QDialog::Accepted)
        return false;
    resposta = caixa.textValue();
    return true;
}

} // namespace marapa::plataforma
