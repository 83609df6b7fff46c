#pragma once

#include <QDialog>
#include <QString>

class QLabel;
class QPushButton;

namespace marapa::core {
class FonteImagens;
}
namespace marapa::janelas {
class Imagem;
}

namespace marapa::boardgames {

/**
 * The start dialog `x_Iniciar`, shown (modeless) when a game is about to begin: both players'
 * photos, nicknames, points and clock settings, the points at stake, and "Estou pronto" /
 * "Cancelar", both disabled until the server sends the ratings. While restoring an adjourned
 * game there is no "Cancelar" and "Estou pronto" is enabled at once.
 *
 * The dialog sends nothing itself: its room answers pronto() and cancelado().
 */
class XIniciar : public QDialog
{
    Q_OBJECT

public:
    XIniciar(core::FonteImagens *fotos, QWidget *parent = nullptr);

    /// A normal start (buttons disabled) or a restore (no "Cancelar").
    void preparar(bool restaurando);
    /// One seat: 0 light, 1 dark.
    void definirJogador(int lado, const QString &apelido, const QString &pontos);
    void definirTempos(int lado, int minutos, int segundos);
    void setTexto(const QString &texto);
    QString texto() const;
    /// Enables "Estou pronto" and "Cancelar" (the ratings arrived).
    void liberar();
    bool restaurando() const { return m_restaurando; }

    QPushButton *cmd_Pronto() const { return m_pronto; }
    QPushButton *cmd_Cancelar() const { return m_cancelar; }

Q_SIGNALS:
    void pronto();
    void cancelado();

protected:
    void reject() override;

private:
    bool m_restaurando = false;
    janelas::Imagem *m_foto[2] = {};
    QLabel *m_apelido[2] = {};
    QLabel *m_pontos[2] = {};
    QLabel *m_tempo[2] = {};
    QLabel *m_adicional[2] = {};
    QLabel *m_vencendo = nullptr;
    QPushButton *m_pronto = nullptr;
    QPushButton *m_cancelar = nullptr;
};

} // namespace marapa::boardgames
