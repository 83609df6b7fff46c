/*
 * Sets up the fixed-height banner browser so it never follows links itself and never scrolls. It
 * loads a page only when the address is a local file, and shows itself when it does.
 */
#include "mainwindow/navegadorbanner.h"

namespace marapa::janelas {

NavegadorBanner::NavegadorBanner(QWidget *parent) : QTextBrowser(parent)
{
    setObjectName(QStringLiteral("ie"));
    setAccessibleName(QStringLiteral("Banner"));
    // Clicked links are not followed by the browser itself.
    setOpenLinks(false);
    setFrameShape(QFrame::NoFrame);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setFixedHeight(81);
}

bool NavegadorBanner::navegar(const QUrl &endereco)
{
    if (!endereco.isLocalFile())
        return false;
    setSource(endereco);
    show();
    return true;
}

} // namespace marapa::janelas
