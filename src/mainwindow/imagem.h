#pragma once

#include "core/transferencias/alvos.h"

#include <QColor>
#include <QPixmap>
#include <QString>
#include <QWidget>

class QTimer;

namespace marapa::core {
class FonteImagens;
}

namespace marapa::janelas {

/// The picture control of the room list and the status strip: one picture stretched over the
/// whole control on its background colour. Given an image name (`setImg`) or a nickname
/// (`setFoto`) it asks the picture source for it and, while nothing is there yet, asks again
/// every 500 ms until the picture arrives or the server reports the file missing.
///
/// Setting a picture directly (`setImagem`) ends any lookup in progress. While the control
/// shows no picture it paints its stand-in picture (`setReserva`), if any.
class Imagem : public QWidget, public transferencias::AlvoImagem
{
    Q_OBJECT

public:
    explicit Imagem(QWidget *parent = nullptr);
    explicit Imagem(core::FonteImagens *fonte, QWidget *parent = nullptr);

    /// Not owned; it must outlive the control or be replaced before it goes. May be null: the
    /// control then only paints the pictures it is given.
    void setFonteImagens(core::FonteImagens *fonte);
    core::FonteImagens *fonteImagens() const { return m_fonte; }

    /// The background colour; an invalid colour lets the parent show through.
    void setFundo(const QColor &cor);
    QColor fundo() const { return m_fundo; }

    void setImagem(const QPixmap &imagem);
    QPixmap imagem() const { return m_imagem; }

    /// Shows the server's image of that name (fetched when missing here).
    void setImg(const QString &nome);
    QString img() const { return m_tipo == Pedido::Imagem ? m_nome : QString(); }

    /// Shows the photo of that player (fetched when missing here).
    void setFoto(const QString &apelido);
    QString foto() const { return m_tipo == Pedido::Foto ? m_nome : QString(); }

    /// Painted while there is no picture.
    void setReserva(const QPixmap &reserva);
    QPixmap reserva() const { return m_reserva; }

    /// What the control shows now: its picture, else the stand-in.
    QPixmap imagemVisivel() const { return m_imagem.isNull() ? m_reserva : m_imagem; }

    /// The file name a lookup in progress waits for (an image name, or nickname + ".foto");
    /// empty when the control waits for nothing.
    QString arquivoPedido() const;
    bool aguardando() const;

    QSize sizeHint() const override { return {32, 32}; }

public Q_SLOTS:
    /// A finished download addressed to this control. The picture is taken only while the
    /// control waits for one; when a picture source is set the control reads the file it
    /// waits for from the source instead, so a download meant for a name the control showed
    /// before is never painted under the current one.
    void receberImagem(const QPixmap &imagem) override;
    /// A finished download of `arquivo`: taken while the control waits for that file.
    void receberArquivo(const QString &arquivo, const QPixmap &imagem);

Q_SIGNALS:
    void clicado();

protected:
    void paintEvent(QPaintEvent *evento) override;
    void mousePressEvent(QMouseEvent *evento) override;
    void mouseReleaseEvent(QMouseEvent *evento) override;

private:
    enum class Pedido
    {
        Nenhum,
        Imagem,
        Foto
    };

    void pedir(Pedido tipo, const QString &nome);
    /// One lookup; true when the wait is over (picture found or file missing).
    bool tentar(bool pedirAoServidor);
    void terminarPedido();

    core::FonteImagens *m_fonte = nullptr;
    QColor m_fundo;
    QPixmap m_imagem;
    QPixmap m_reserva;
    Pedido m_tipo = Pedido::Nenhum;
    QString m_nome;
    QTimer *m_tentar = nullptr;
    bool m_aguardando = false;
    bool m_pressionado = false;
};

} // namespace marapa::janelas
