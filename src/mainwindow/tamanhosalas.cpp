/*
 * Sizes each room window as it opens in the MDI area and records the player's later changes per
 * room kind in the settings. abrir puts the room in a frame, reads the kept size through lembrado
 * or falls back to the room's designed size, fits it with encaixar and shows it, then installs
 * itself as the frame's event filter. From then on every resize or window-state change reaches
 * lembrar, which stores either kMaximizada or the content size as "WIDTHxHEIGHT" under kSecao,
 * keyed by the room's object name. Stored sizes exclude the frame's margins, which are added back
 * on opening.
 */
#include "mainwindow/tamanhosalas.h"

#include "mainwindow/janelasala.h"
#include "platform/configuracoes.h"

#include <QEvent>
#include <QMdiArea>
#include <QMdiSubWindow>

namespace marapa::janelas {

// Settings section for the room sizes, and the value stored in place of a size when the room was
// left maximized.
const QString TamanhoSalas::kSecao = QStringLiteral("Janelas");
const QString TamanhoSalas::kMaximizada = QStringLiteral("maximizada");

namespace {

// Sums the margins per axis: left 4, right 4, top 24, bottom 4 give 8 × 28.
QSize margensDe(const QMdiSubWindow &moldura)
{
    const QMargins m = moldura.contentsMargins();
    return {m.left() + m.right(), m.top() + m.bottom()};
}

} // namespace

TamanhoSalas::TamanhoSalas(plataforma::Configuracoes &config, QMdiArea &area, QObject *parent)
    : QObject(parent), m_config(config), m_area(area)
{
}

QSize TamanhoSalas::lembrado(const QString &tipo, bool *maximizada) const
{
    const QString valor = m_config.ler(kSecao, tipo);
    *maximizada = valor == kMaximizada;
    // A size is kept as "640x480", which splits into two numbers; the marker value has no 'x' and
    // yields one part, so a maximized kind returns an invalid size with the flag set.
    const QStringList partes = valor.split(QLatin1Char('x'));
    bool largura = false;
    bool altura = false;
    const QSize tamanho(partes.value(0).toInt(&largura), partes.value(1).toInt(&altura));
    // Wrong part counts, non-numbers and zero or negative sides, as in "640x0" or "1x2x3", give an
    // invalid size so abrir falls back to the designed size.
    if (partes.size() != 2 || !largura || !altura || tamanho.width() < 1 || tamanho.height() < 1)
        return {};
    return tamanho;
}

QSize TamanhoSalas::encaixar(const QSize &conteudo, const QSize &margens, const QSize &minimo,
                             const QSize &area)
{
    // The minimum wins over the area: content 800 × 600 with margins 8 × 28 in a 700 × 500 area
    // gives 700 × 500, but a 750 × 200 minimum gives 750 × 500, wider than the area, which abrir
    // answers by maximizing.
    return (conteudo + margens).boundedTo(area).expandedTo(minimo);
}

QMdiSubWindow *TamanhoSalas::abrir(JanelaSala &janela)
{
    QMdiSubWindow *moldura = m_area.addSubWindow(&janela);
    moldura->setWindowIcon(janela.windowIcon());
    bool maximizada = false;
    QSize conteudo = lembrado(janela.objectName(), &maximizada);
    if (!conteudo.isValid())
        conteudo = janela.tamanhoProjetado();
    // The frame's margins (border and title bar) are known once the frame is in the area.
    const QSize margens = margensDe(*moldura);
    // The room's own minimum plus the margins, so cutting to the area never squeezes the room
    // below what it accepts.
    const QSize minimo = moldura->minimumSizeHint().expandedTo(janela.minimumSize() + margens);
    const QSize area = m_area.viewport()->size();
    const QSize tamanho = encaixar(conteudo, margens, minimo, area);
    moldura->resize(tamanho);
    // Wholly inside the area: the placement was chosen for the frame's first, smaller size.
    moldura->move(qBound(0, moldura->x(), qMax(0, area.width() - tamanho.width())),
                  qBound(0, moldura->y(), qMax(0, area.height() - tamanho.height())));
    janela.show();
    // Also maximized when the minimum made the frame larger than the area, since encaixar never
    // goes below it.
    if (maximizada || tamanho.width() > area.width() || tamanho.height() > area.height())
        moldura->showMaximized();
    else
        moldura->show();
    // Installed only after the first size and state are set, so changes from here on reach
    // lembrar.
    moldura->installEventFilter(this);
    return moldura;
}

bool TamanhoSalas::eventFilter(QObject *objeto, QEvent *evento)
{
    if (evento->type() == QEvent::Resize || evento->type() == QEvent::WindowStateChange) {
        if (auto *moldura = qobject_cast<QMdiSubWindow *>(objeto))
            lembrar(*moldura);
    }
    // Events are only observed, never consumed.
    return QObject::eventFilter(objeto, evento);
}

void TamanhoSalas::lembrar(QMdiSubWindow &moldura)
{
    // Frames holding anything other than a room are ignored.
    auto *janela = qobject_cast<JanelaSala *>(moldura.widget());
    // A minimized room is put away, not sized; a hidden one is not the player's doing.
    if (!janela || moldura.isMinimized() || !moldura.isVisible())
        return;
    // The room's size, from the frame's: the room itself is laid out after the frame.
    const QSize conteudo = moldura.size() - margensDe(moldura);
    const QString valor =
        moldura.isMaximized()
            ? kMaximizada
            : QStringLiteral("%1x%2").arg(conteudo.width()).arg(conteudo.height());
    // Written only when the value changes, so repeated resize events of the same size do not
    // rewrite the settings.
    if (m_config.ler(kSecao, janela->objectName()) != valor)
        m_config.gravar(kSecao, janela->objectName(), valor);
}

} // namespace marapa::janelas
