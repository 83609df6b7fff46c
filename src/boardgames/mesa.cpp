/*
 * Builds a fixed-size table card from child labels and images placed by absolute geometry, then
 * keeps them in step as the room sets seats, clocks, limits and ratings. Each seat setter writes
 * the nickname, shows or hides the invitation over that seat and asks the image source for the
 * photo. It also restarts a timer that polls until both photos have arrived or six ticks have
 * passed. Clicks on the card, a photo or a crown raise Entrar, while an event filter turns clicks
 * on a nickname into a profile request and keeps them from reaching the card.
 */
#include "boardgames/mesa.h"

#include "boardgames/acessibilidadetabuleiro.h"
#include "core/protocolo/numeros.h"
#include "mainwindow/imagem.h"
#include "platform/temporizador.h"

#include <QIcon>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>

namespace marapa::boardgames {

namespace {

// Initial window colour, set through setFundo at the end of the constructor, so the title band
// shows it too.
const QColor kFundo(215, 220, 238);
// The body colour paintEvent fills; it is also the title text colour and, darkened, the background
// behind each photo.
const QColor kCorpo(116, 134, 197);
// Text colour for the side whose clock value is smaller than the other's; see colorirPar.
const QColor kMenor(255, 192, 128);
// Prefix of the title; Numero depends on its nine letters to find where the number starts.
const QString kTitulo = QStringLiteral("Tabuleiro");

/// "minuto"/"minutos", "seg"/"segs": the plural only above one.
QString plural(const QString &palavra, int n)
{
    // So 0 stays singular as well: plural("seg", 0) is "seg", plural("seg", 3) is "segs".
    return n > 1 ? palavra + QLatin1Char('s') : palavra;
}

} // namespace

Mesa::Mesa(Jogo jogo, QWidget *parent) : QWidget(parent)
{
    instalarAcessibilidadeTabuleiro();
    setObjectName(QStringLiteral("Mesa"));
    setFixedSize(kLargura, kAltura);
    setAttribute(Qt::WA_StyledBackground, true);
    setAutoFillBackground(true);
    // The card is small: its texts use a small face, as the design's "Small Fonts" did.
    QFont pequena = font();
    pequena.setPointSizeF(7);
    setFont(pequena);

    // The title band fills its own background, so the colour setFundo gives it shows behind the
    // table number.
    m_titulo = rotulo(QStringLiteral("Tabuleiro"), {3, 5, 344, 14}, kCorpo, Qt::AlignCenter);
    m_titulo->setAutoFillBackground(true);

    // Index 0 is always the light seat on the left and 1 the dark seat on the right; the game
    // chooses kings or draughts pieces for the crowns.
    const QString coroas[2] = {jogo == Jogo::Xadrez ? QStringLiteral(":/pecas/rei-branco.svg")
                                                    : QStringLiteral(":/pecas/dama-claro.svg"),
                               jogo == Jogo::Xadrez ? QStringLiteral(":/pecas/rei-preto.svg")
                                                    : QStringLiteral(":/pecas/dama-escuro.svg")};
    for (int i = 0; i < 2; ++i) {
        const int x = i == 0 ? 2 : 307;
        m_foto[i] = new janelas::Imagem(this);
        m_foto[i]->setObjectName(QStringLiteral("foto(%1)").arg(i));
        m_foto[i]->setGeometry(x, 21, 43, 57);
        m_foto[i]->setFundo(kCorpo.darker(115));
        // The signal is connected straight to the Entrar signal, so a photo click joins exactly
        // like a click on the card.
        connect(m_foto[i], &janelas::Imagem::clicado, this, &Mesa::Entrar);

        m_coroa[i] = new janelas::Imagem(this);
        m_coroa[i]->setObjectName(QStringLiteral("coroa(%1)").arg(i));
        m_coroa[i]->setGeometry(i == 0 ? 7 : 311, 0, 33, 33);
        m_coroa[i]->setImagem(QIcon(coroas[i]).pixmap(33, 33));
        connect(m_coroa[i], &janelas::Imagem::clicado, this, &Mesa::Entrar);

        m_rating[i] =
            rotulo(QStringLiteral("lbl_rating(%1)").arg(i), {i == 0 ? 4 : 309, 33, 39, 11},
                   QColor(255, 255, 192), Qt::AlignCenter);
        QFont menor = m_rating[i]->font();
        menor.setPointSizeF(6);
        m_rating[i]->setFont(menor);

        const Qt::Alignment lado = i == 0 ? Qt::AlignLeft : Qt::AlignRight;
        m_nick[i] = rotulo(QStringLiteral("Nick(%1)").arg(i), {i == 0 ? 48 : 176, 21, 126, 14},
                           Qt::black, lado | Qt::AlignVCenter);
        QFont negrito = m_nick[i]->font();
        negrito.setBold(true);
        m_nick[i]->setFont(negrito);
        m_nick[i]->setText(i == 0 ? QStringLiteral("Brancas") : QStringLiteral("Pretas"));
        m_nick[i]->setCursor(Qt::WhatsThisCursor);
        // The card filters this label's mouse events, so a nickname click opens the profile
        // instead of joining; see eventFilter.
        m_nick[i]->installEventFilter(this);

        m_tempoRotulo[i] = rotulo(QStringLiteral("tempo(%1)").arg(i),
                                  {i == 0 ? 48 : 176, 34, 126, 13}, Qt::white, lado);
        // Placeholder texts until the room's setters run; definirTempo always shows its label,
        // definirAdicional only for more than 0 seconds.
        m_tempoRotulo[i]->setText(QStringLiteral("Tempo inicial: 15 minutos"));
        m_tempoRotulo[i]->hide();
        m_adicionalRotulo[i] = rotulo(QStringLiteral("adicional(%1)").arg(i),
                                      {i == 0 ? 48 : 176, 48, 126, 13}, Qt::white, lado);
        m_adicionalRotulo[i]->setText(QStringLiteral("Tempo adicional: 0 segs"));
        m_adicionalRotulo[i]->hide();

        m_anuncio[i] =
            rotulo(QStringLiteral("lbl_Anúncio(%1)").arg(i), {i == 0 ? 3 : 309, 28, 40, 48},
                   QColor(255, 192, 192), Qt::AlignCenter);
        m_anuncio[i]->setWordWrap(true);
        m_anuncio[i]->setText(QStringLiteral("Clique para jogar"));
        m_anuncio[i]->setCursor(Qt::PointingHandCursor);
        // Hidden until definirAssento finds the seat free.
        m_anuncio[i]->hide();
    }
    m_limite = rotulo(QStringLiteral("LMovimentos"), {48, 62, 200, 13}, Qt::white, Qt::AlignLeft);
    m_limite->setText(QStringLiteral("Limite de movimentos: 0"));
    m_limite->hide();
    m_amistoso = rotulo(QStringLiteral("l_Amistoso"), {125, 21, 100, 14}, QColor(192, 255, 255),
                        Qt::AlignCenter);
    m_amistoso->setText(QStringLiteral("AMISTOSO"));
    m_amistoso->hide();

    // Polls the seats' photos; only definirAssento turns it on and only tentarFotos turns it off.
    m_tmrLerfoto = new plataforma::Temporizador(3000, this);
    m_tmrLerfoto->setObjectName(QStringLiteral("tmr_lerfoto"));
    connect(m_tmrLerfoto, &plataforma::Temporizador::Timer, this, &Mesa::tentarFotos);

    setFundo(kFundo);
    // Over the photos, from the bottom up: the crowns standing on their top edge, the points
    // under the crowns and the invitation over a free seat.
    for (int i = 0; i < 2; ++i) {
        m_foto[i]->raise();
        m_coroa[i]->raise();
        m_rating[i]->raise();
        m_anuncio[i]->raise();
    }
}

QLabel *Mesa::rotulo(const QString &nome, const QRect &geometria, const QColor &cor,
                     Qt::Alignment alinhamento)
{
    // Plain text, so a nickname or any other server text is never rendered as rich text; the
    // colour goes into the label's own WindowText.
    auto *l = new QLabel(this);
    l->setObjectName(nome);
    l->setGeometry(geometria);
    l->setAlignment(alinhamento);
    l->setTextFormat(Qt::PlainText);
    QPalette p = l->palette();
    p.setColor(QPalette::WindowText, cor);
    l->setPalette(p);
    return l;
}

void Mesa::setFonteImagens(core::FonteImagens *fonte)
{
    // Only the photos use the source; crowns carry fixed images. A seat set before this call gets
    // no photo until it is set again.
    m_fonte = fonte;
    for (janelas::Imagem *f : m_foto)
        f->setFonteImagens(fonte);
}

int Mesa::Numero() const
{
    // mid(9) skips the "Tabuleiro" prefix, so only the part setNumero appended is parsed back into
    // a number.
    return static_cast<int>(protocolo::Val(QStringView(m_titulo->text()).mid(9)));
}

void Mesa::setNumero(int numero)
{
    m_titulo->setText(kTitulo + protocolo::Str(numero));
}

QString Mesa::brancas() const
{
    return m_apelido[0];
}

void Mesa::setBrancas(const QString &apelido)
{
    definirAssento(0, apelido);
}

QString Mesa::pretas() const
{
    return m_apelido[1];
}

void Mesa::setPretas(const QString &apelido)
{
    definirAssento(1, apelido);
}

void Mesa::definirAssento(int lado, const QString &apelido)
{
    // An empty nickname frees the seat: invitation shown, photo cleared. An occupied seat hides
    // the invitation and asks for the photo only when a source is set.
    m_apelido[lado] = apelido;
    m_nick[lado]->setText(apelido);
    m_anuncio[lado]->setVisible(apelido.isEmpty());
    if (apelido.isEmpty())
        m_foto[lado]->setImagem(QPixmap());
    else if (m_fonte)
        m_foto[lado]->setFoto(apelido);
    // Each seat change restarts the poll with a fresh count, switching the timer off before on, so
    // both seats get up to six new tries.
    m_tentativasFoto = 0;
    m_tmrLerfoto->setEnabled(false);
    m_tmrLerfoto->setEnabled(true);
    // When the local player just took this seat, the opposite free seat reads "Ninguém ainda":
    // setBrancas(own nick) changes m_anuncio[1]. Any other occupant, or freeing the seat, puts the
    // invitation back.
    const bool minha = !apelido.isEmpty() && apelido == m_apelidoLocal;
    m_anuncio[1 - lado]->setText(minha ? QStringLiteral("Ninguém ainda")
                                       : QStringLiteral("Clique para jogar"));
}

void Mesa::tentarFotos()
{
    // Runs on each timer tick; one seat with a photo still pending keeps the poll alive.
    ++m_tentativasFoto;
    bool aguardando = false;
    for (janelas::Imagem *foto : m_foto)
        aguardando = aguardando || foto->aguardando();
    // Six tries (about 18 s) at most: a photo that never comes is not asked for again.
    if (!aguardando || m_tentativasFoto > 5) {
        // Reached when nothing waits or on the sixth tick (count 6 > 5); photos still pending are
        // then set to an empty pixmap.
        m_tmrLerfoto->setEnabled(false);
        for (janelas::Imagem *foto : m_foto)
            if (foto->aguardando())
                foto->setImagem(QPixmap());
    }
}

// Each label turns kMenor when its own side's value is below the other's and white otherwise, so
// equal values leave both white. Example: light 10 min, dark 15 min: the left label turns kMenor
// and the right stays white.
void Mesa::colorirPar(QLabel *const rotulos[2], int a, int b)
{
    for (int i = 0; i < 2; ++i) {
        const int meu = i == 0 ? a : b;
        const int outro = i == 0 ? b : a;
        QPalette p = rotulos[i]->palette();
        p.setColor(QPalette::WindowText, meu < outro ? kMenor : QColor(Qt::white));
        rotulos[i]->setPalette(p);
    }
}

void Mesa::definirTempo(int lado, int minutos)
{
    m_tempo[lado] = minutos;
    // Shown even for 0 minutes, unlike the extra time. Both labels are recoloured after either
    // side changes, since the comparison uses both values.
    m_tempoRotulo[lado]->setText(QStringLiteral("Tempo inicial:") + protocolo::Str(minutos) +
                                 QLatin1Char(' ') + plural(QStringLiteral("minuto"), minutos));
    m_tempoRotulo[lado]->show();
    colorirPar(m_tempoRotulo, m_tempo[0], m_tempo[1]);
}

void Mesa::definirAdicional(int lado, int segundos)
{
    m_adicional[lado] = segundos;
    m_adicionalRotulo[lado]->setText(QStringLiteral("Tempo adicional:") + protocolo::Str(segundos) +
                                     QLatin1Char(' ') + plural(QStringLiteral("seg"), segundos));
    // Hidden at 0 seconds, yet the pair is still recoloured: with 0 against 5 the hidden side
    // takes kMenor and the visible one stays white.
    m_adicionalRotulo[lado]->setVisible(segundos > 0);
    colorirPar(m_adicionalRotulo, m_adicional[0], m_adicional[1]);
}

void Mesa::setMovimentos(int limite)
{
    m_movimentos = limite;
    m_limite->setText(QStringLiteral("Limite de movimentos:") + protocolo::Str(limite));
    // A limit of 0 or less hides the line.
    m_limite->setVisible(limite > 0);
}

bool Mesa::Amistoso() const
{
    // isHidden reads the label's own flag, so the answer holds even while the card or its room is
    // off screen, where isVisible would return false.
    return !m_amistoso->isHidden();
}

void Mesa::setAmistoso(bool amistoso)
{
    m_amistoso->setVisible(amistoso);
}

void Mesa::setFundo(const QColor &cor)
{
    m_fundo = cor;
    QPalette p = palette();
    p.setColor(QPalette::Window, cor);
    setPalette(p);
    // The title band paints its own background, so it needs the same Window colour or it would
    // keep the previous one.
    QPalette t = m_titulo->palette();
    t.setColor(QPalette::Window, cor);
    m_titulo->setPalette(t);
    update();
}

void Mesa::definirRating(int lado, const QString &pontos)
{
    // The points are shown as given: inside brackets on the card, and in the nickname's tooltip.
    m_rating[lado]->setText(QLatin1Char('[') + pontos + QLatin1Char(']'));
    m_nick[lado]->setToolTip(QStringLiteral("Jogador com ") + pontos + QStringLiteral(" pontos"));
}

void Mesa::paintEvent(QPaintEvent *)
{
    // The body (Shape1) inside a raised frame.
    QPainter p(this);
    // With 350x79 the body spans x 2 to 349 and y 21 to 78, below the title band at y 5 to 18.
    // White top and left edges with dark bottom and right ones make it look raised.
    const QRect corpo(2, 21, kLargura - 2, kAltura - 21);
    p.fillRect(corpo, kCorpo);
    p.setPen(Qt::white);
    p.drawLine(corpo.topLeft(), corpo.topRight());
    p.drawLine(corpo.topLeft(), corpo.bottomLeft());
    p.setPen(QColor(0x40, 0x40, 0x40));
    p.drawLine(corpo.bottomLeft(), corpo.bottomRight());
    p.drawLine(corpo.topRight(), corpo.bottomRight());
}

void Mesa::mouseReleaseEvent(QMouseEvent *evento)
{
    // Only a left-button release inside the card joins; pressing and then dragging out of the card
    // cancels.
    if (evento->button() == Qt::LeftButton && rect().contains(evento->position().toPoint()))
        Q_EMIT Entrar();
}

bool Mesa::eventFilter(QObject *objeto, QEvent *evento)
{
    // A release on a nickname is consumed even for a free seat, so it never reaches the card and
    // raises Entrar. An occupied seat also asks for the profile.
    if (evento->type() == QEvent::MouseButtonRelease) {
        for (int i = 0; i < 2; ++i) {
            if (objeto == m_nick[i]) {
                if (!m_apelido[i].isEmpty())
                    Q_EMIT perfilPedido(m_apelido[i]);
                return true;
            }
        }
    }
    // The matching press is consumed too, so neither half of a nickname click reaches the card;
    // every other event goes on to QWidget.
    if (evento->type() == QEvent::MouseButtonPress && (objeto == m_nick[0] || objeto == m_nick[1]))
        return true;
    return QWidget::eventFilter(objeto, evento);
}

} // namespace marapa::boardgames
