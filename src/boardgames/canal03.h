#pragma once

#include "mainwindow/salalista.h"

namespace marapa::boardgames {

class Tabuleiro;

/// The window of one checkers room, with its board.
class Canal03 : public janelas::SalaLista
{
    Q_OBJECT

public:
    explicit Canal03(core::Cliente &cliente, QWidget *parent = nullptr);

    Tabuleiro *tabuleiro() const { return m_tabuleiro; }

private:
    Tabuleiro *m_tabuleiro = nullptr;
};

} // namespace marapa::boardgames
