#pragma once

#include <QObject>
#include <QSize>

class QMdiArea;
class QMdiSubWindow;

namespace marapa::plataforma {
class Configuracoes;
}

namespace marapa::janelas {

class JanelaSala;

/// How big a room window opens. Each room kind (its window's object name: canal_01,
/// canal_02, canal_03) keeps in the settings the size or the maximized state the player gave
/// its last window; a kind the player never sized opens at its designed size. Either way the
/// window fits the main window's free area, or opens maximized there when even its smallest
/// size does not fit.
class TamanhoSalas : public QObject
{
    Q_OBJECT

public:
    static const QString kSecao;
    static const QString kMaximizada;

    TamanhoSalas(plataforma::Configuracoes &config, QMdiArea &area, QObject *parent = nullptr);

    /// Puts the room in a new frame of the area, sized as above, and shows it; from then on
    /// the sizes and the maximized state the player gives the frame are kept for its kind.
    QMdiSubWindow *abrir(JanelaSala &janela);

    /// The room size kept for a kind: invalid when none, and `maximizada` set when the player
    /// left it maximized.
    QSize lembrado(const QString &tipo, bool *maximizada) const;
    /// The frame size that shows a room of `conteudo` inside `area`, given the frame's margins:
    /// as wanted when it fits, else cut to the area but never below `minimo`.
    static QSize encaixar(const QSize &conteudo, const QSize &margens, const QSize &minimo,
                          const QSize &area);

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    void lembrar(QMdiSubWindow &moldura);

    plataforma::Configuracoes &m_config;
    QMdiArea &m_area;
};

} // namespace marapa::janelas
