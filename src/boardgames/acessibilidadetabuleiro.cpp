/*
 * Exposes the painted board and the table cards to assistive technology through one factory
 * installed with Qt. The board becomes a table whose cells map a screen row and column to a square
 * through casaNaTela, so a flipped board is read as the player sees it. Each cell's description
 * reports the lifted piece, the possible destinations and the last move. A table card becomes a
 * list item whose press action emits the same Entrar signal as a click, and the cards' container
 * becomes the list.
 */
#include "boardgames/acessibilidadetabuleiro.h"

#include "boardgames/mesa.h"
#include "boardgames/tabuleiro.h"
#include "mainwindow/tabelaacessivel.h"

#include <QAccessible>
#include <QAccessibleWidget>

namespace marapa::boardgames {

namespace {

/// The board: its squares as cells, in the rows and columns the player sees.
class TabuleiroAcessivel : public janelas::TabelaAcessivel
{
public:
    explicit TabuleiroAcessivel(Tabuleiro *tabuleiro)
        : TabelaAcessivel(tabuleiro, QAccessible::Table, QStringLiteral("Tabuleiro"))
    {
    }

    // The board is square, so row and column counts are both Tamanho.
    int rowCount() const override { return tabuleiro()->Tamanho(); }
    int columnCount() const override { return tabuleiro()->Tamanho(); }
    QString textoDaCelula(int linha, int coluna) const override
    {
        // Screen coordinates pass through casaNaTela first, so the text and geometry describe the
        // square actually drawn at that place.
        return tabuleiro()->casaLegivel(tabuleiro()->casaNaTela(linha, coluna));
    }
    QString descricaoDaCelula(int linha, int coluna) const override
    {
        const int casa = tabuleiro()->casaNaTela(linha, coluna);
        const regras::ModeloTabuleiro &modelo = *tabuleiro()->modelo();
        QStringList estado;
        // A lifted piece's square is never also called a destination. The last-move mark can join
        // either, e.g. "peça levantada, último lance". The result is empty when nothing applies.
        if (casa == modelo.selecionada())
            estado << QStringLiteral("peça levantada");
        else if (tabuleiro()->alvosMarcados().contains(casa))
            estado << QStringLiteral("destino possível");
        if (casa == modelo.ultimaOrigem() || casa == modelo.ultimoDestino())
            estado << QStringLiteral("último lance");
        return estado.join(QStringLiteral(", "));
    }
    QRect retanguloDaCelula(int linha, int coluna) const override
    {
        return tabuleiro()->retanguloDaCasa(tabuleiro()->casaNaTela(linha, coluna)).toRect();
    }
    bool celulaSelecionada(int linha, int coluna) const override
    {
        return tabuleiro()->casaNaTela(linha, coluna) == tabuleiro()->modelo()->selecionada();
    }
    bool celulaComCursor(int linha, int coluna) const override
    {
        return tabuleiro()->casaNaTela(linha, coluna) == tabuleiro()->cursor();
    }

private:
    // The cast holds because the factory creates this interface only for Tabuleiro widgets.
    Tabuleiro *tabuleiro() const { return static_cast<Tabuleiro *>(widget()); }
};

QString assento(const QString &apelido)
{
    // An empty nickname means nobody sits in that seat.
    return apelido.isEmpty() ? QStringLiteral("lugar livre") : apelido;
}

QString tempo(int minutos, int segundos)
{
    return QStringLiteral("%1 minutos mais %2 segundos por lance").arg(minutos).arg(segundos);
}

/// A table card as an item of the tables list: who sits where, the clocks, what is at
/// stake; pressing it joins or watches the table as a click does.
class MesaAcessivel : public QAccessibleWidget
{
public:
    explicit MesaAcessivel(Mesa *mesa) : QAccessibleWidget(mesa, QAccessible::ListItem) {}

    QString text(QAccessible::Text tipo) const override
    {
        if (tipo != QAccessible::Name)
            return QAccessibleWidget::text(tipo);
        const Mesa *m = mesa();
        QString texto = QStringLiteral("Mesa %1: brancas %2, pretas %3; ")
                            .arg(m->Numero())
                            .arg(assento(m->brancas()), assento(m->pretas()));
        // One clock phrase is used when both sides share time and increment, otherwise one per
        // side. E.g. an empty rated table 3 with 10 and 5 on both sides gives "Mesa 3: brancas
        // lugar livre, pretas lugar livre; 10 minutos mais 5 segundos por lance; valendo pontos".
        if (m->b_Tempo() == m->p_Tempo() && m->b_Adicional() == m->p_Adicional())
            texto += tempo(m->b_Tempo(), m->b_Adicional());
        else
            texto += QStringLiteral("brancas ") + tempo(m->b_Tempo(), m->b_Adicional()) +
                     QStringLiteral(", pretas ") + tempo(m->p_Tempo(), m->p_Adicional());
        // A move limit of zero or less is left out.
        if (m->movimentos() > 0)
            texto += QStringLiteral("; limite de %1 lances").arg(m->movimentos());
        texto += m->Amistoso() ? QStringLiteral("; amistosa") : QStringLiteral("; valendo pontos");
        return texto;
    }
    QStringList actionNames() const override
    {
        // Adds the press action to the widget's own actions, so assistive tools can join or watch
        // the table.
        return QAccessibleWidget::actionNames() << pressAction();
    }
    void doAction(const QString &acao) override
    {
        if (acao == pressAction())
            Q_EMIT mesa()->Entrar();
        else
            QAccessibleWidget::doAction(acao);
    }

private:
    Mesa *mesa() const { return static_cast<Mesa *>(widget()); }
};

// Any other object gets null, so Qt's default interfaces still apply to it.
QAccessibleInterface *fabrica(const QString &, QObject *objeto)
{
    if (auto *tabuleiro = qobject_cast<Tabuleiro *>(objeto))
        return new TabuleiroAcessivel(tabuleiro);
    if (auto *mesa = qobject_cast<Mesa *>(objeto))
        return new MesaAcessivel(mesa);
    // The cards' column in the tables area.
    if (objeto->isWidgetType() && objeto->objectName() == QLatin1String("cartoes"))
        return new QAccessibleWidget(static_cast<QWidget *>(objeto), QAccessible::List);
    return nullptr;
}

} // namespace

void instalarAcessibilidadeTabuleiro()
{
    // The static initializer runs only once per process, so the factory is installed a single time
    // however often rooms call this.
    static const bool instalada = [] {
        QAccessible::installFactory(fabrica);
        return true;
    }();
    Q_UNUSED(instalada);
}

} // namespace marapa::boardgames
