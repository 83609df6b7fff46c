// The input box of the quiz room: sending, slash commands, history and completion.
#include "core/cliente.h"
#include "quiz/ambientequiz.h"
#include "quiz/barrajogadores.h"
#include "quiz/caixaentrada.h"
#include "quiz/canal01.h"
#include "quiz/painelaviso.h"
#include "quiz/ztmsg.h"

#include <QMdiSubWindow>
#include <QRegularExpression>
#include <QScrollBar>

namespace marapa::quiz {

// The box asks this callback whether a question is showing. That is true exactly when the question
// label's caption is not empty, the same test Form_Resize uses.
void Canal01::conectarEntrada()
{
    m_txt->setPerguntaAtiva([this] { return !m_lPerg->Caption().isEmpty(); });
    m_txt->setCompletar([this](const QString &digitado) { return completarApelido(digitado); });
    connect(m_txt, &CaixaEntrada::enviar, this, &Canal01::enviarTexto);
    connect(m_txt, &CaixaEntrada::comando, this, &Canal01::comandoBarra);
    connect(m_txt, &CaixaEntrada::vazio, this, [this] { cliente().som().bipe(); });
    connect(m_txt, &CaixaEntrada::historico, this, &Canal01::lembrarHistorico);
    // The direction is multiplied by one page step and the result is clamped to the scrollbar's
    // range. For example, value 90, page step 50 and maximum 100 with direction 1 lands on 100,
    // not 140.
    connect(m_txt, &CaixaEntrada::rolar, this, [this](int direcao) {
        QScrollBar *vs = m_area->vs();
        vs->setValue(qBound(vs->minimum(), vs->value() + direcao * vs->pageStep(), vs->maximum()));
    });
    connect(m_txt, &CaixaEntrada::escape, this, [this] {
        // Escape first dismisses a pending notice. Only when dispensarAgora returns false is the
        // room minimized, through its MDI frame if it has one.
        if (m_stat->dispensarAgora())
            return;
        if (QMdiSubWindow *m = moldura())
            m->showMinimized();
        else
            showMinimized();
    });
    connect(m_txt, &CaixaEntrada::colagemBloqueada, this, [this] {
        Msg(QStringLiteral("Mensagens automáticas"),
            QStringLiteral("Favor digitar manualmente suas respostas durante os jogos."),
            QPixmap());
    });
}

QLineEdit *Canal01::txt() const
{
    return m_txt;
}

void Canal01::enviarTexto(const QString &texto)
{
    // Channel 0 means the room is bound to no channel, so the text is dropped and the box keeps
    // it.
    if (canal() == 0)
        return;
    enviarAoCanal(texto);
    m_txt->clear();
}

void Canal01::comandoBarra(const QString &comando)
{
    if (comando == QLatin1String("ping")) {
        m_ambiente.mostrarInfoConexao();
    } else if (comando == QLatin1String("quit") || comando == QLatin1String("close") ||
               comando == QLatin1String("fechar") || comando == QLatin1String("part")) {
        if (QMdiSubWindow *m = moldura())
            m->close();
        else
            close();
    } else if (comando == QLatin1String("clear") || comando == QLatin1String("cls")) {
        m_area->limpar();
        // The history position indexed lines that are now gone, so it goes back to the start.
        PosHistorico = 0;
    }
    // Every slash command, known or not, ends with a beep.
    cliente().som().bipe();
}

// Walks the chat for lines the player sent. A positive direction searches forward from
// PosHistorico and stores the next index, capped at the newest line. Otherwise it searches
// backward and wraps. For example, with minimo 1 and the player's line at 1, n - 1 = 0 is below
// minimo, so PosHistorico becomes the newest index.
void Canal01::lembrarHistorico(int direcao)
{
    const QString &eu = cliente().jogador.Apelido;
    const int minimo = m_area->minimo();
    const int maximo = m_area->nMensagens();
    if (direcao > 0) {
        m_txt->clear();
        for (int n = qMax<int>(PosHistorico, qMax(1, minimo)); n <= maximo; ++n) {
            const LinhaChat *l = m_area->linha(n);
            // An empty own nickname never matches, so such a player gets no history.
            if (l && !eu.isEmpty() && l->origem == eu) {
                PosHistorico = static_cast<qint16>(qMin(n + 1, maximo));
                m_txt->escrever(l->texto);
                return;
            }
        }
        return;
    }
    for (int n = qMin<int>(PosHistorico, maximo); n >= qMax(1, minimo); --n) {
        const LinhaChat *l = m_area->linha(n);
        if (l && !eu.isEmpty() && l->origem == eu) {
            PosHistorico = static_cast<qint16>(n - 1 < minimo ? maximo : n - 1);
            m_txt->escrever(l->texto);
            return;
        }
    }
}

QString Canal01::completarApelido(const QString &digitado) const
{
    // The typed text is a pattern: "*", "?" and "#" keep their wildcard meaning.
    QString padrao;
    // Both sides are lowercased. For example, "ma*o" becomes the anchored pattern "ma.*o.*", which
    // matches "marcio"; "a#" becomes "a\d.*". Every other character is escaped.
    for (const QChar c : digitado.toLower()) {
        if (c == QLatin1Char('*'))
            padrao += QStringLiteral(".*");
        else if (c == QLatin1Char('?'))
            padrao += QLatin1Char('.');
        else if (c == QLatin1Char('#'))
            padrao += QStringLiteral("\\d");
        else
            padrao += QRegularExpression::escape(QString(c));
    }
    const QRegularExpression prefixo(
        QRegularExpression::anchoredPattern(padrao + QStringLiteral(".*")),
        QRegularExpression::DotMatchesEverythingOption);
    const ModeloJogadores &modelo = jogadores();
    // Player rows are numbered from 1, and the first row in list order that matches wins.
    for (int n = 1; n <= modelo.nJogadores(); ++n) {
        const QString &apelido = modelo.linha(n).apelido;
        if (prefixo.match(apelido.toLower()).hasMatch())
            return apelido;
    }
    return {};
}

} // namespace marapa::quiz
