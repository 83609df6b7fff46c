/*
 * Shows one picture stretched over the control, either given directly or looked up by name in a
 * picture source. pedir resets the state and makes a first lookup through tentar; if that does not
 * end the wait, the 500 ms timer repeats tentar until a picture is found, the source reports the
 * file missing, or the source is gone. terminarPedido is the one place that clears m_aguardando
 * and stops the timer, so every way out of a wait goes through it. Finished downloads reach the
 * control through receberImagem and receberArquivo and are taken only while it waits.
 */
#include "mainwindow/imagem.h"

#include "core/fonteimagens.h"
#include "mainwindow/acessibilidade.h"

#include <QMouseEvent>
#include <QPainter>
#include <QTimer>

namespace marapa::janelas {

namespace {
constexpr int kIntervaloTentativa = 500;
}

// With no source the control only paints pictures handed to it through setImagem.
Imagem::Imagem(QWidget *parent) : Imagem(nullptr, parent) {}

Imagem::Imagem(core::FonteImagens *fonte, QWidget *parent) : QWidget(parent), m_fonte(fonte)
{
    instalarAcessibilidade();
    setObjectName(QStringLiteral("Imagem"));
    m_tentar = new QTimer(this);
    m_tentar->setObjectName(QStringLiteral("tmr_Tentar"));
    m_tentar->setInterval(kIntervaloTentativa);
    // The return value is not needed here: when the wait ends, tentar stops this timer itself
    // through terminarPedido.
    connect(m_tentar, &QTimer::timeout, this, [this] { tentar(true); });
}

void Imagem::setFonteImagens(core::FonteImagens *fonte)
{
    m_fonte = fonte;
    // Losing the source ends the wait; a new source resumes a name that was asked for, still has
    // no picture and is not already being waited on.
    if (!m_fonte)
        terminarPedido();
    else if (m_tipo != Pedido::Nenhum && m_imagem.isNull() && !m_aguardando)
        pedir(m_tipo, m_nome);
}

void Imagem::setFundo(const QColor &cor)
{
    if (cor == m_fundo)
        return;
    m_fundo = cor;
    update();
}

void Imagem::setImagem(const QPixmap &imagem)
{
    // Clearing the kind and the name also makes img() and foto() return empty.
    terminarPedido();
    m_tipo = Pedido::Nenhum;
    m_nome.clear();
    m_imagem = imagem;
    update();
}

void Imagem::setReserva(const QPixmap &reserva)
{
    m_reserva = reserva;
    // Repaint only when the reserve picture is the one on screen.
    if (m_imagem.isNull())
        update();
}

void Imagem::setImg(const QString &nome)
{
    pedir(Pedido::Imagem, nome);
}

void Imagem::setFoto(const QString &apelido)
{
    pedir(Pedido::Foto, apelido);
}

QString Imagem::arquivoPedido() const
{
    if (!m_aguardando)
        return {};
    return m_tipo == Pedido::Foto ? m_nome + QStringLiteral(".foto") : m_nome;
}

bool Imagem::aguardando() const
{
    return m_aguardando;
}

void Imagem::pedir(Pedido tipo, const QString &nome)
{
    // The previous lookup is dropped and the old picture cleared, so the reserve picture shows
    // while the new one is awaited.
    terminarPedido();
    m_tipo = tipo;
    m_nome = nome;
    m_imagem = QPixmap();
    update();
    // The kind and name are kept even here, so a source set later through setFonteImagens can
    // resume the request.
    if (!m_fonte || nome.isEmpty())
        return;
    m_aguardando = true;
    // The first lookup runs at once; the timer starts only when it did not end the wait.
    if (!tentar(true))
        m_tentar->start();
}

bool Imagem::tentar(bool pedirAoServidor)
{
    if (!m_aguardando || !m_fonte) {
        terminarPedido();
        return true;
    }
    const QPixmap achada = m_tipo == Pedido::Foto
                               ? m_fonte->PedirFoto(m_nome, pedirAoServidor, this)
                               : m_fonte->PedirImagem(m_nome, pedirAoServidor, this);
    if (!achada.isNull()) {
        m_imagem = achada;
        update();
        terminarPedido();
        return true;
    }
    // The server has no such file: asking again would only repeat the refusal.
    if (m_fonte->faltando(arquivoPedido())) {
        terminarPedido();
        return true;
    }
    // The wait goes on and the timer keeps retrying.
    return false;
}

void Imagem::terminarPedido()
{
    m_aguardando = false;
    m_tentar->stop();
}

void Imagem::receberImagem(const QPixmap &imagem)
{
    if (!m_aguardando)
        return;
    if (m_fonte) {
        // The downloaded pixmap is not used; passing false keeps this lookup from sending another
        // request to the server.
        tentar(false);
        return;
    }
    m_imagem = imagem;
    terminarPedido();
    update();
}

void Imagem::receberArquivo(const QString &arquivo, const QPixmap &imagem)
{
    // Names compare without case: with setFoto("ana") the control waits for "ana.foto", so a
    // download named "Ana.foto" is taken.
    if (!m_aguardando || imagem.isNull() ||
        arquivo.compare(arquivoPedido(), Qt::CaseInsensitive) != 0)
        return;
    m_imagem = imagem;
    terminarPedido();
    update();
}

void Imagem::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    if (m_fundo.isValid())
        p.fillRect(rect(), m_fundo);
    const QPixmap &figura = m_imagem.isNull() ? m_reserva : m_imagem;
    if (figura.isNull())
        return;
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    // Drawing into rect() scales the picture to the control's size without keeping its aspect
    // ratio.
    p.drawPixmap(rect(), figura);
}

void Imagem::mousePressEvent(QMouseEvent *evento)
{
    // Only a left press is remembered; other presses are ignored so they pass on to the parent.
    m_pressionado = evento->button() == Qt::LeftButton;
    if (!m_pressionado)
        evento->ignore();
}

void Imagem::mouseReleaseEvent(QMouseEvent *evento)
{
    // A click needs a left press and a left release, with the release inside the control, so
    // dragging off before releasing cancels it.
    const bool clique = m_pressionado && evento->button() == Qt::LeftButton &&
                        rect().contains(evento->position().toPoint());
    m_pressionado = false;
    if (evento->button() != Qt::LeftButton) {
        // Other buttons belong to the parent (the room list's popup menu).
        evento->ignore();
        return;
    }
    if (clique)
        Q_EMIT clicado();
}

} // namespace marapa::janelas
