#include "quiz/acessibilidadequiz.h"

#include "mainwindow/tabelaacessivel.h"
#include "quiz/areamensagens.h"
#include "quiz/barrajogadores.h"
#include "quiz/ztmsg.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QApplication>
#include <QScrollBar>

namespace marapa::quiz {

namespace {

/// The chat: the lines as one read-only text, a line of text per chat line.
class MensagensAcessiveis : public QAccessibleWidget, public QAccessibleTextInterface
{
public:
    explicit MensagensAcessiveis(AreaMensagens *area)
        : QAccessibleWidget(area, QAccessible::EditableText)
    {
    }

    void *interface_cast(QAccessible::InterfaceType tipo) override
    {
        if (tipo == QAccessible::TextInterface)
            return static_cast<QAccessibleTextInterface *>(this);
        return QAccessibleWidget::interface_cast(tipo);
    }
    QAccessible::State state() const override
    {
        QAccessible::State estado = QAccessibleWidget::state();
        // The chat passes the keyboard to the input box: the box has the focus, not the chat.
        estado.focused = QApplication::focusWidget() == widget();
        estado.readOnly = true;
        estado.multiLine = true;
        estado.editable = false;
        return estado;
    }
    QString text(QAccessible::Text tipo) const override
    {
        if (tipo == QAccessible::Value)
            return area()->textoLegivel();
        return QAccessibleWidget::text(tipo);
    }

    void selection(int, int *inicio, int *fim) const override { *inicio = *fim = 0; }
    int selectionCount() const override { return 0; }
    void addSelection(int, int) override {}
    void removeSelection(int) override {}
    void setSelection(int, int, int) override {}
    int cursorPosition() const override { return qMin(m_cursor, characterCount()); }
    void setCursorPosition(int posicao) override
    {
        m_cursor = qBound(0, posicao, characterCount());
    }
    QString text(int inicio, int fim) const override
    {
        return area()->textoLegivel().mid(inicio, qMax(0, fim - inicio));
    }
    int characterCount() const override { return static_cast<int>(area()->textoLegivel().size()); }
    QRect characterRect(int) const override { return {}; }
    int offsetAtPoint(const QPoint &) const override { return -1; }
    /// Scrolls the chat so that the line holding `inicio` is at the bottom.
    void scrollToSubstring(int inicio, int) override
    {
        for (int n = area()->nMensagens(); n >= qMax(1, area()->minimo()); --n) {
            const int comeco = area()->inicioLegivel(n);
            if (comeco >= 0 && comeco <= inicio) {
                area()->vs()->setValue(n);
                return;
            }
        }
    }
    QString attributes(int, int *inicio, int *fim) const override
    {
        *inicio = 0;
        *fim = characterCount();
        return {};
    }

private:
    AreaMensagens *area() const { return static_cast<AreaMensagens *>(widget()); }

    int m_cursor = 0;
};

/// The players bar: a row per player, nickname and points; the leader's and the player's
/// own row say so after the nickname.
class JogadoresAcessiveis : public janelas::TabelaAcessivel
{
public:
    explicit JogadoresAcessiveis(BarraJogadores *barra)
        : TabelaAcessivel(barra, QAccessible::Table, QStringLiteral("Jogadores"))
    {
    }

    int rowCount() const override { return barra()->modelo().nJogadores(); }
    int columnCount() const override { return 2; }
    QString nomeDaColuna(int coluna) const override
    {
        return coluna == 0 ? QStringLiteral("Jogador") : QStringLiteral("Pontos");
    }
    QString textoDaCelula(int linha, int coluna) const override
    {
        return coluna == 0 ? barra()->apelidoLegivel(linha + 1)
                           : barra()->pontosLegiveis(linha + 1);
    }
    QRect retanguloDaCelula(int linha, int) const override
    {
        const int topo = barra()->topoDaLinha(linha + 1);
        if (topo < 0)
            return {};
        return QRect(0, topo, barra()->width(), barra()->alturaLinha());
    }

private:
    BarraJogadores *barra() const { return static_cast<BarraJogadores *>(widget()); }
};

/// A styled message read as a label: its text without codes, faces in words; its
/// description is asked of the control when it is read (the question's remaining time).
class MensagemAcessivel : public QAccessibleWidget
{
public:
    explicit MensagemAcessivel(ZtMsg *mensagem)
        : QAccessibleWidget(mensagem, QAccessible::StaticText)
    {
    }

    QString text(QAccessible::Text tipo) const override
    {
        const auto *mensagem = static_cast<const ZtMsg *>(widget());
        if (tipo == QAccessible::Name && mensagem->accessibleName().isEmpty())
            return DesenhoZt::textoLegivel(mensagem->texto());
        if (tipo == QAccessible::Description && mensagem->accessibleDescription().isEmpty())
            return mensagem->descricaoAcessivel();
        return QAccessibleWidget::text(tipo);
    }
};

QAccessibleInterface *fabrica(const QString &, QObject *objeto)
{
    if (auto *area = qobject_cast<AreaMensagens *>(objeto))
        return new MensagensAcessiveis(area);
    if (auto *barra = qobject_cast<BarraJogadores *>(objeto))
        return new JogadoresAcessiveis(barra);
    if (auto *mensagem = qobject_cast<ZtMsg *>(objeto))
        return new MensagemAcessivel(mensagem);
    return nullptr;
}

} // namespace

void instalarAcessibilidadeQuiz()
{
    static const bool instalada = [] {
        QAccessible::installFactory(fabrica);
        return true;
    }();
    Q_UNUSED(instalada);
}

} // namespace marapa::quiz
