#pragma once

#include "mainwindow/salalista.h"

namespace marapa::boardgames {

/// The one window shared by every chess room.
class Canal02 : public janelas::SalaLista
{
    Q_OBJECT

public:
    explicit Canal02(core::Cliente &cliente, QWidget *parent = nullptr);

protected:
    QString textoPontos(qint32 pontos, qint32 jogos) const override;
};

} // namespace marapa::boardgames
