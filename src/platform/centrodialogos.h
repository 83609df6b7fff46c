#pragma once

#include <QObject>

class QWidget;

namespace marapa::plataforma {

/// Opens every top-level dialog of the program (the wizard, the message and input boxes, the
/// file dialogs...) centred on its parent window, or on the screen while that window is not
/// shown yet. Installed once on the application; a dialog the player moved keeps its place
/// when shown again.
class CentroDosDialogos : public QObject
{
    Q_OBJECT

public:
    /// Watches the dialogs of the whole application while it lives.
    explicit CentroDosDialogos(QObject *parent = nullptr);
    ~CentroDosDialogos() override;

    /// Moves a top-level window to the centre of its parent window, or of its screen.
    static void centralizar(QWidget &janela);

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override;
};

} // namespace marapa::plataforma
