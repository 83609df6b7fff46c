#pragma once

#include "mainwindow/salalista.h"

namespace marapa::quiz {

/// The window of a chat room or a quiz room.
class Canal01 : public janelas::SalaLista
{
    Q_OBJECT

public:
    explicit Canal01(core::Cliente &cliente, QWidget *parent = nullptr);

    void aoEntrar(int limite, int valor) override;
    /// The chat form: no points column.
    void setFormaBatePapo(bool batePapo) { setPontosVisiveis(!batePapo); }

    qint16 tmp_limite = 0;
    qint16 Valorizacao = 0;
    qint8 Ordem = 1;
};

} // namespace marapa::quiz
