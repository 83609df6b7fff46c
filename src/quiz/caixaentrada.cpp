/*
 * Implements the quiz input box's key handling and its two guards. Each key press is recorded,
 * then sorted into scroll signals, nickname completion, the colour code, Backspace recording or
 * plain typing; while the script holds kMarca, keys go to reproduzir instead. On Enter,
 * aoPressionarEnter emits vazio or comando, starts a replay of the script through the platform
 * keyboard, or, on the replayed Enter, compares the text with the first Enter's text and either
 * sends it or locks the box. Each typing path sets m_digitado, which aoMudar reads and resets on
 * every change to tell typing from pasting.
 */
#include "quiz/caixaentrada.h"

#include "platform/teclado.h"

#include <QCoreApplication>
#include <QKeyEvent>

namespace marapa::quiz {

namespace {
// The script value meaning the replay was sent and its keys are coming back; keyPressEvent and
// aoPressionarEnter both test for it.
const QString kMarca(QChar(1));
}

const QString CaixaEntrada::kTextoBloqueio =
    QStringLiteral("<CAIXA DE TEXTO DESATIVADA POR USO DE ATALHOS - EM TESTE>");

CaixaEntrada::CaixaEntrada(plataforma::Teclado &teclado, QWidget *parent)
    : QLineEdit(parent), m_teclado(teclado)
{
    setObjectName(QStringLiteral("txt"));
    setAccessibleName(QStringLiteral("Mensagem"));
    setMaxLength(256);
    QFont fonte(QStringLiteral("Verdana"));
    fonte.setPointSizeF(9.75);
    setFont(fonte);
    // Every change, typed or not, passes through aoMudar, which decides by m_digitado whether it
    // came from a key.
    connect(this, &QLineEdit::textChanged, this, &CaixaEntrada::aoMudar);
}

// Clearing the script also removes kMarca, so the next keys follow the normal rules again.
void CaixaEntrada::esquecerAtalho()
{
    m_roteiro.clear();
    m_caracteresApagados.clear();
    m_apagados = 0;
}

void CaixaEntrada::keyPressEvent(QKeyEvent *evento)
{
    // Recorded first, even for keys that return early, so keyReleaseEvent can tell that the key
    // went down in this box.
    m_pressionadas.pressionada(*evento);
    if (m_roteiro == kMarca) {
        reproduzir(evento);
        return;
    }
    const int tecla = evento->key();
    switch (tecla) {
    // Control and Insert clear m_digitado, so a paste made with them is not taken as typing.
    case Qt::Key_Control:
    case Qt::Key_Insert:
        m_digitado = false;
        QLineEdit::keyPressEvent(evento);
        return;
    case Qt::Key_Delete:
        m_digitado = true;
        QLineEdit::keyPressEvent(evento);
        return;
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
        Q_EMIT rolar(tecla == Qt::Key_PageUp ? -1 : 1);
        return;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        m_digitado = true;
        aoPressionarEnter();
        return;
    case Qt::Key_Backspace:
        m_digitado = true;
        // With a selection or at the start of the line no single character is known to go.
        // Example: "abc" with the cursor at 3 records "c", a second Backspace makes it "bc", and
        // m_apagados becomes 2.
        if (cursorPosition() > 0 && !hasSelectedText()) {
            ++m_apagados;
            m_caracteresApagados.prepend(text().at(cursorPosition() - 1));
        }
        QLineEdit::keyPressEvent(evento);
        return;
    default:
        break;
    }
    const QString texto = evento->text();
    if (texto.isEmpty() || (evento->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
        // Shortcuts (a paste with Ctrl+V among them) are not typed text.
        if (evento->modifiers() & Qt::ControlModifier)
            m_digitado = false;
        QLineEdit::keyPressEvent(evento);
        return;
    }
    m_digitado = true;
    const QChar c = texto.at(0);
    if (c.unicode() < 32)
        return;
    // "jo:" with a room nickname "joana" becomes "joana: "; an empty answer lets ":" be typed as
    // usual.
    if (c == QLatin1Char(':') && !text().isEmpty() && !text().contains(QLatin1Char(' ')) &&
        m_completar) {
        const QString apelido = m_completar(text());
        if (!apelido.isEmpty()) {
            setText(apelido + QStringLiteral(": "));
            end(false);
            return;
        }
    }
    // At the first typed character after Backspaces, the erased characters and as many Backspace
    // characters join the script: erasing "bc" then typing "x" adds "bc" plus two Backspaces.
    if (m_apagados > 0) {
        m_roteiro += m_caracteresApagados + QString(m_apagados, QChar(8));
        m_caracteresApagados.clear();
        m_apagados = 0;
    }
    if (c == QLatin1Char('~')) {
        insert(QString(QChar(3)));
        return;
    }
    QLineEdit::keyPressEvent(evento);
}

void CaixaEntrada::reproduzir(QKeyEvent *evento)
{
    // The replay is typed literally, past every rule of the box.
    m_digitado = true;
    switch (evento->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        aoPressionarEnter();
        return;
    case Qt::Key_Backspace:
        backspace();
        return;
    default:
        if (!evento->text().isEmpty())
            insert(evento->text());
        return;
    }
}

void CaixaEntrada::escrever(const QString &texto)
{
    m_digitado = true;
    setText(texto);
    end(false);
}

void CaixaEntrada::keyReleaseEvent(QKeyEvent *evento)
{
    // Only keys pressed here: a key-up alone (Escape that closed a dialog) does nothing.
    if (!m_pressionadas.soltada(*evento)) {
        QLineEdit::keyReleaseEvent(evento);
        return;
    }
    // History and Escape act on release, only for keys whose press this box saw.
    switch (evento->key()) {
    case Qt::Key_Down:
        m_digitado = true;
        Q_EMIT historico(1);
        return;
    case Qt::Key_Up:
        m_digitado = true;
        Q_EMIT historico(-1);
        return;
    case Qt::Key_Escape:
        Q_EMIT escape();
        return;
    default:
        QLineEdit::keyReleaseEvent(evento);
    }
}

void CaixaEntrada::focusOutEvent(QFocusEvent *evento)
{
    // Keys still down when focus leaves are forgotten, so their release elsewhere is not taken as
    // pressed here.
    m_pressionadas.esquecer();
    QLineEdit::focusOutEvent(evento);
}

void CaixaEntrada::aoPressionarEnter()
{
    const QString linha = text();
    if (linha.trimmed().isEmpty()) {
        Q_EMIT vazio();
        return;
    }
    if (linha.startsWith(QLatin1Char('/'))) {
        Q_EMIT comando(linha.mid(1).toLower());
        return;
    }
    // First Enter with a script: the line is kept, the marker set, and the script and then an
    // Enter are typed into this box; that Enter reaches aoPressionarEnter again through
    // reproduzir.
    if (!m_roteiro.isEmpty() && m_roteiro != kMarca) {
        m_textoPrimeiroEnter = linha;
        const QString roteiro = m_roteiro;
        m_roteiro = kMarca;
        m_apagados = 0;
        m_teclado.digitar(this, roteiro);
        // Events already queued by the first digitar call are handled before the Enter is typed.
        QCoreApplication::processEvents();
        m_teclado.digitar(this, QString(QChar(13)));
        return;
    }
    // The replay came back to different text: the lock text is shown with m_digitado set, so
    // aoMudar does not clear it as a paste.
    if (m_roteiro == kMarca && linha != m_textoPrimeiroEnter) {
        esquecerAtalho();
        m_digitado = true;
        setText(kTextoBloqueio);
        setEnabled(false);
        return;
    }
    esquecerAtalho();
    Q_EMIT enviar(linha);
}

void CaixaEntrada::aoMudar()
{
    // The clear() below changes the text again; this stops that inner change from being judged.
    if (m_mudando)
        return;
    // While a question shows, any change not from a key empties the box and is reported.
    if (!m_digitado && m_perguntaAtiva && m_perguntaAtiva() && !text().isEmpty()) {
        m_mudando = true;
        clear();
        m_mudando = false;
        Q_EMIT colagemBloqueada();
    }
    // Reset after each change, so every change needs its own key to count as typed.
    m_digitado = false;
    QPalette cores = palette();
    cores.setColor(QPalette::Text, text().startsWith(QLatin1Char('/'))
                                       ? QColor(128, 0, 0)
                                       : QPalette().color(QPalette::Text));
    setPalette(cores);
}

} // namespace marapa::quiz
