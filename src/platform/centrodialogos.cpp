#include "platform/centrodialogos.h"

#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QTimer>
#include <QWidget>

namespace marapa::plataforma {

namespace {

/// Set while a dialog is being shown: it is centred again when it sizes itself on the way
/// (a message box fits its texts only then).
constexpr const char *kCentrando = "marapaCentrando";
/// Set once a dialog was centred: later shows keep the place the player gave it.
constexpr const char *kCentrado = "marapaCentrado";

bool ehDialogo(const QObject *objeto)
{
    const auto *janela = qobject_cast<const QWidget *>(objeto);
    return janela && janela->isWindow() && janela->windowType() == Qt::Dialog;
}

} // namespace

CentroDosDialogos::CentroDosDialogos(QObject *parent) : QObject(parent)
{
    qApp->installEventFilter(this);
}

CentroDosDialogos::~CentroDosDialogos()
{
    if (qApp)
        qApp->removeEventFilter(this);
}

void CentroDosDialogos::centralizar(QWidget &janela)
{
    const QWidget *pai = janela.parentWidget() ? janela.parentWidget()->window() : nullptr;
    QRect alvo;
    if (pai && pai->isVisible() && !pai->isMinimized()) {
        alvo = pai->frameGeometry();
    } else {
        QScreen *tela = pai ? pai->screen() : janela.screen();
        if (!tela)
            tela = QGuiApplication::primaryScreen();
        if (!tela)
            return;
        alvo = tela->availableGeometry();
    }
    // The frame (title bar, borders) counts: the whole window is centred, not only its inside.
    const QSize moldura = janela.frameGeometry().size() - janela.size();
    QRect destino(QPoint(), janela.size() + moldura);
    destino.moveCenter(alvo.center());
    // Never off the screen's top or left edge: the title bar stays within reach.
    if (const QScreen *tela = QGuiApplication::screenAt(alvo.center())) {
        const QRect area = tela->availableGeometry();
        destino.moveLeft(qMax(area.left(), qMin(destino.left(), area.right() - destino.width())));
        destino.moveTop(qMax(area.top(), qMin(destino.top(), area.bottom() - destino.height())));
    }
    janela.move(destino.topLeft());
}

bool CentroDosDialogos::eventFilter(QObject *objeto, QEvent *evento)
{
    if (evento->type() == QEvent::Show && ehDialogo(objeto) &&
        !objeto->property(kCentrado).toBool()) {
        auto *janela = static_cast<QWidget *>(objeto);
        janela->setProperty(kCentrado, true);
        janela->setProperty(kCentrando, true);
        centralizar(*janela);
        QTimer::singleShot(0, janela, [janela] { janela->setProperty(kCentrando, false); });
    } else if (evento->type() == QEvent::Resize && objeto->property(kCentrando).toBool()) {
        centralizar(*static_cast<QWidget *>(objeto));
    }
    return QObject::eventFilter(objeto, evento);
}

} // namespace marapa::plataforma
