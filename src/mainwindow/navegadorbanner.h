#pragma once

#include "core/transferencias/alvos.h"

#include <QTextBrowser>

namespace marapa::janelas {

/// A room's banner browser "ie": shows the local banner page (a picture with a link) without
/// scripts, and is the transfer target while its banner arrives.
class NavegadorBanner : public QTextBrowser, public transferencias::AlvoNavegador
{
    Q_OBJECT

public:
    explicit NavegadorBanner(QWidget *parent = nullptr);

    bool navegar(const QUrl &endereco) override;
};

} // namespace marapa::janelas
