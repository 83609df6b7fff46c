/*
 * A direct-chat window over a socket of its own. The proposer calls EsperarPor to listen and the
 * other side calls ConectarEm; from then on socket signals drive the window: an accepted request
 * or a completed connect enables the input box, incoming data becomes lines from the peer, and a
 * close or error adds system lines. Every line shown passes through adicionarLinha, which records
 * it when recording is on, appends it to m_linhas and renders it as a row of a two-column text
 * table, trimmed to the client's MSGS_MAX. While the window is minimized a new line makes its icon
 * blink until it is restored.
 */
#include "messaging/chat.h"

#include "core/cliente.h"
#include "core/transferencias/transferencias.h"
#include "messaging/conversadireta.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QScrollBar>
#include <QStyle>
#include <QTextCursor>
#include <QTextEdit>
#include <QTextTable>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>

namespace marapa::mensagens {

namespace {

using plataforma::Botoes::IconeErro;
using plataforma::Botoes::IconeInformacao;
// Colour of the system lines for connecting and disconnecting.
const QColor kVermelho(255, 0, 0);
const QString kTitulo = QStringLiteral("Marapa");

// One character format per run of text: family, point size, weight and colour.
QTextCharFormat formato(const QString &familia, qreal pontos, bool negrito, const QColor &cor)
{
    QTextCharFormat f;
    f.setFontFamilies({familia});
    f.setFontPointSize(pontos);
    f.setFontWeight(negrito ? QFont::Bold : QFont::Normal);
    f.setForeground(cor);
    return f;
}

} // namespace

// A top-level window even when it has a parent, deleted when closed; recordings are rooted at the
// application folder.
Chat::Chat(core::Cliente &cliente, transferencias::Transferencias *imagens, QWidget *parent)
    : QWidget(parent, Qt::Window), m_cliente(cliente), m_imagens(imagens),
      m_gravacao(cliente.pastas().aplicacao())
{
    setObjectName(QStringLiteral("chat"));
    setWindowTitle(QStringLiteral("Conversa"));
    setAttribute(Qt::WA_DeleteOnClose);
    m_sck.setObjectName(QStringLiteral("sck"));

    m_foto = new QLabel(this);
    m_foto->setObjectName(QStringLiteral("foto"));
    // Fixed size; photos are scaled into it keeping their aspect ratio.
    m_foto->setFixedSize(96, 120);
    m_foto->setAlignment(Qt::AlignCenter);
    m_foto->setFrameShape(QFrame::StyledPanel);
    m_chkGravar = new QCheckBox(QStringLiteral("Gravar conversa"), this);
    m_chkGravar->setObjectName(QStringLiteral("chk_Gravar"));
    auto *pic = new QVBoxLayout;
    pic->addWidget(m_foto);
    pic->addStretch();
    pic->addWidget(m_chkGravar);

    m_destino = new QLabel(this);
    m_destino->setObjectName(QStringLiteral("Destino"));
    m_destino->setTextFormat(Qt::PlainText);
    m_destino->setToolTip(QStringLiteral("Destinatário"));
    m_area = new QTextEdit(this);
    m_area->setObjectName(QStringLiteral("área"));
    m_area->setReadOnly(true);
    m_area->setUndoRedoEnabled(false);
    // Keys typed anywhere in the window go to the input box.
    m_area->setFocusPolicy(Qt::NoFocus);
    QPalette branco = m_area->palette();
    branco.setColor(QPalette::Base, Qt::white);
    m_area->setPalette(branco);
    m_txt = new QLineEdit(this);
    m_txt->setObjectName(QStringLiteral("txt"));
    // Disabled until a connection exists, so nothing can be typed before there is a peer to send
    // to.
    m_txt->setEnabled(false);
    m_txt->setMaxLength(kMaxBloco);
    connect(m_txt, &QLineEdit::returnPressed, this, &Chat::enviarTexto);
    // Focusing the window focuses the input box.
    setFocusProxy(m_txt);

    auto *direita = new QVBoxLayout;
    direita->addWidget(m_destino);
    direita->addWidget(m_area, 1);
    direita->addWidget(m_txt);
    auto *layout = new QHBoxLayout(this);
    layout->addLayout(pic);
    layout->addLayout(direita, 1);
    resize(520, 340);

    m_espera = new QTimer(this);
    m_espera->setSingleShot(true);
    // Single-shot deadline for the connecting side; aoConectar, closing and falhaAoConectar stop
    // it, and aoErro uses it running to tell a failed connect from a later error.
    m_espera->setInterval(kEsperaConexaoMs);
    connect(m_espera, &QTimer::timeout, this, &Chat::falhaAoConectar);
    m_tmrAviso = new QTimer(this);
    m_tmrAviso->setObjectName(QStringLiteral("tmr_Aviso"));
    // Every half second the icon alternates between warning and information while the timer runs.
    m_tmrAviso->setInterval(500);
    connect(m_tmrAviso, &QTimer::timeout, this, [this] {
        m_avisoAceso = !m_avisoAceso;
        setWindowIcon(style()->standardIcon(m_avisoAceso ? QStyle::SP_MessageBoxWarning
                                                         : QStyle::SP_MessageBoxInformation));
    });

    connect(&m_sck, &plataforma::Soquete::PedidoDeConexao, this, &Chat::aoPedidoDeConexao);
    connect(&m_sck, &plataforma::Soquete::Conectou, this, &Chat::aoConectar);
    connect(&m_sck, &plataforma::Soquete::DadosChegaram, this, &Chat::aoDadosChegarem);
    connect(&m_sck, &plataforma::Soquete::Fechou, this, &Chat::aoFechar);
    connect(&m_sck, &plataforma::Soquete::Erro, this, &Chat::aoErro);
    connect(m_chkGravar, &QCheckBox::toggled, this, &Chat::aoMarcarGravar);
    // Photos are optional; without the transfers object the photo stays empty.
    if (m_imagens)
        connect(m_imagens, &transferencias::Transferencias::fotoChegou, this, &Chat::aoFotoChegar);
}

Chat::~Chat()
{
    // The recording is wound up here as well as in closeEvent, so it is also handled when the
    // window is destroyed without a close event.
    m_gravacao.fecharJanela();
}

void Chat::prepararPeer(const QString &apelido)
{
    m_apelido = apelido;
    m_destino->setText(apelido);
    const QPixmap foto = m_imagens ? m_imagens->PedirFoto(apelido, true, this) : QPixmap();
    // When no photo is at hand yet, the label stays as it is until aoFotoChegar brings one for
    // this peer.
    if (!foto.isNull())
        m_foto->setPixmap(
            foto.scaled(m_foto->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
    showMinimized();
}

void Chat::aoFotoChegar(const QString &apelido, const QString &caminho)
{
    // The signal carries photos of any player; only this peer's is taken.
    if (apelido != m_apelido)
        return;
    const QPixmap foto(caminho);
    if (!foto.isNull())
        m_foto->setPixmap(
            foto.scaled(m_foto->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
}

quint16 Chat::EsperarPor(const QString &apelido, const QHostAddress &local)
{
    prepararPeer(apelido);
    setWindowTitle(QStringLiteral("Aguardando conexão de ") + apelido);
    if (!m_sck.Listen(local))
        return 0;
    return static_cast<quint16>(m_sck.LocalPort);
}

void Chat::ConectarEm(const QHostAddress &host, quint16 porta, const QString &apelido)
{
    setWindowTitle(QStringLiteral("Conectando-se ao bate-papo proposto por ") + apelido);
    prepararPeer(apelido);
    // Any earlier socket is closed first so the new address and port start a fresh attempt.
    m_sck.Close();
    m_sck.RemoteHost = host.toString();
    m_sck.RemotePort = porta;
    // The timer starts before Connect so an error reported during the attempt already finds it
    // running and is treated as a failed connection.
    m_espera->start();
    m_sck.Connect();
}

void Chat::falhaAoConectar()
{
    m_espera->stop();
    m_sck.Close();
    m_cliente.dialogos().Mensagem(
        QStringLiteral("Não foi possível comunicar-se com ") + m_apelido + QLatin1Char('.'),
        IconeInformacao, QStringLiteral("Erro comunicando-se com outro jogador"));
    // The window deletes itself on close, so this ends the chat object.
    close();
}

void Chat::aoPedidoDeConexao()
{
    // When accepting fails the window stays waiting and nothing is enabled.
    if (!m_sck.Accept())
        return;
    setWindowTitle(QStringLiteral("Conversa com ") + m_apelido);
    adicionarLinha(QString(), QStringLiteral("Conectado"), kVermelho);
    show();
    m_txt->setEnabled(true);
    m_txt->setFocus();
    // Draws the player's attention when the window is not the active one.
    QApplication::alert(this);
    Q_EMIT conectou();
}

void Chat::aoConectar()
{
    m_espera->stop();
    setWindowTitle(QStringLiteral("Conversa com ") + m_apelido);
    m_txt->setEnabled(true);
    adicionarLinha(QString(), QStringLiteral("Conectado"), kVermelho);
    showNormal();
    m_txt->setFocus();
    Q_EMIT conectou();
}

void Chat::aoDadosChegarem()
{
    // Each arrival becomes one line, since the text has no terminator to split on.
    adicionarLinha(m_apelido, blocoRecebido(m_sck.ler()));
    QApplication::alert(this);
}

void Chat::aoFechar()
{
    adicionarLinha(QString(), QStringLiteral("Desconectado"), kVermelho);
    m_txt->setEnabled(false);
    m_sck.Close();
}

void Chat::aoErro(int numero, const QString &descricao)
{
    // While the connect deadline runs, any error means the attempt failed and the window closes
    // with a message.
    if (m_espera->isActive()) {
        falhaAoConectar();
        return;
    }
    adicionarLinha(QStringLiteral("ERRO"),
                   QStringLiteral("O seguinte erro ocorreu ao tentar se comunicar"));
    // Shown as two lines: a header with "ERRO" as sender, then the error number as sender with its
    // description.
    adicionarLinha(QString::number(numero), descricao);
}

void Chat::enviarTexto()
{
    const QString texto = m_txt->text();
    // The line is shown and the box cleared only after the send succeeds, so a failed send keeps
    // the typed text.
    if (!m_sck.enviar(blocoEnviado(texto)))
        return;
    adicionarLinha(m_cliente.jogador.Apelido, texto);
    m_txt->clear();
}

void Chat::adicionarLinha(const QString &remetente, const QString &texto, const QColor &cor)
{
    // Recorded before being shown, and before renderizar may trim m_linhas.
    gravar(remetente, texto);
    const Linha linha{remetente, texto};
    m_linhas.append(linha);
    renderizar(linha, cor);
    // Any line arriving while minimized starts the blinking; changeEvent stops it on restore.
    if (isMinimized())
        m_tmrAviso->start();
}

void Chat::renderizar(const Linha &linha, const QColor &cor)
{
    QScrollBar *barra = m_area->verticalScrollBar();
    // Within 4 pixels of the bottom counts as at the end; only then does the view follow new
    // lines, so a reader scrolled up stays where they are.
    const bool noFim = barra->value() >= barra->maximum() - 4;
    QTextCursor cursor(m_area->document());
    cursor.movePosition(QTextCursor::End);
    QTextTable *tabela = cursor.currentTable();
    if (!tabela) {
        QTextTableFormat formatoTabela;
        formatoTabela.setBorderStyle(QTextFrameFormat::BorderStyle_None);
        formatoTabela.setCellPadding(2);
        // One row with a name column and a text column, without borders.
        tabela = cursor.insertTable(1, 2, formatoTabela);
    } else {
        tabela->appendRows(1);
    }
    // The name column is as wide as the widest sender shown, at least eight letters.
    QFont fonteNome(QStringLiteral("MS Sans Serif"));
    fonteNome.setPointSizeF(8.25);
    fonteNome.setBold(true);
    const QFontMetrics medida(fonteNome);
    // The width only grows: at least eight letters wide, then as wide as the widest sender seen,
    // plus 8 when applied to the column.
    m_larguraNome = std::max({m_larguraNome, medida.horizontalAdvance(QStringLiteral("xxxxxxxx")),
                              medida.horizontalAdvance(linha.remetente)});
    QTextTableFormat formatoAtual = tabela->format();
    formatoAtual.setColumnWidthConstraints(
        {QTextLength(QTextLength::FixedLength, m_larguraNome + 8),
         QTextLength(QTextLength::VariableLength, 0)});
    tabela->setFormat(formatoAtual);
    const int linhaTabela = tabela->rows() - 1;
    QTextCursor nome = tabela->cellAt(linhaTabela, 0).firstCursorPosition();
    QTextBlockFormat direita;
    direita.setAlignment(Qt::AlignRight);
    // Names and times sit against the text column.
    nome.setBlockFormat(direita);
    QTextCursor corpo = tabela->cellAt(linhaTabela, 1).firstCursorPosition();
    // System lines leave the name cell empty and use the configured system font, bold, in the
    // given colour or black.
    if (linha.remetente.isEmpty()) {
        const QString fonte = m_cliente.config().ler(
            QStringLiteral("Fontes"), QStringLiteral("FSistema"), QStringLiteral("MS Sans Serif"));
        corpo.insertText(linha.texto,
                         formato(fonte, 9, true, cor.isValid() ? cor : QColor(Qt::black)));
    } else {
        nome.insertText(linha.remetente,
                        formato(QStringLiteral("MS Sans Serif"), 8.25, true, QColor(0, 0, 128)));
        // The time goes in a second block under the name.
        nome.insertBlock(direita);
        nome.insertText(QTime::currentTime().toString(QStringLiteral("hh:mm:ss")),
                        formato(QStringLiteral("Small Fonts"), 6, false, QColor(0, 128, 0)));
        corpo.insertText(linha.texto, formato(QStringLiteral("Verdana"), 9.75, false, Qt::black));
    }
    // Only the last MSGS_MAX lines are kept.
    const int maximo = qMax(1, m_cliente.MSGS_MAX);
    // The list and the table's first row are trimmed together, oldest first.
    while (m_linhas.size() > maximo) {
        m_linhas.removeFirst();
        tabela->removeRows(0, 1);
    }
    if (noFim)
        barra->setValue(barra->maximum());
}

void Chat::gravar(const QString &remetente, const QString &texto)
{
    // Nothing is written unless a recording is open.
    if (!m_gravacao.gravando())
        return;
    const QString linha = linhaGravada(QTime::currentTime(), remetente, texto);
    // Retries while the player chooses Repetir; any other answer closes the recording and unchecks
    // the box with signals blocked, so aoMarcarGravar does not also run interromper.
    while (!m_gravacao.escrever(linha)) {
        const int r = m_cliente.dialogos().Mensagem(
            QStringLiteral("Não foi possível gravar dados no arquivo LOG."),
            plataforma::Botoes::RepetirCancelar + IconeErro, kTitulo);
        if (r != plataforma::Resposta::Repetir) {
            m_gravacao.fechar();
            const QSignalBlocker bloqueio(m_chkGravar);
            m_chkGravar->setChecked(false);
            return;
        }
    }
}

void Chat::aoMarcarGravar(bool marcado)
{
    // Unchecking interrupts the recording.
    if (!marcado) {
        m_gravacao.interromper();
        return;
    }
    // The file is opened for this peer at the current date and time; Abortar and Ignorar both
    // leave the box unchecked.
    while (m_gravacao.abrir(m_apelido, QDateTime::currentDateTime()) !=
           GravacaoConversa::Abertura::Aberta) {
        const int r = m_cliente.dialogos().Mensagem(
            QStringLiteral("Ocorreu um erro tentando abrir arquivo para gravação"),
            plataforma::Botoes::AbortarRepetirIgnorar + IconeErro, kTitulo);
        if (r != plataforma::Resposta::Repetir) {
            // Without its file there is nothing to record into.
            const QSignalBlocker bloqueio(m_chkGravar);
            m_chkGravar->setChecked(false);
            return;
        }
    }
}

void Chat::closeEvent(QCloseEvent *evento)
{
    // Stopping the timer keeps falhaAoConectar from firing on a closing window.
    m_espera->stop();
    m_gravacao.fecharJanela();
    m_sck.Close();
    QWidget::closeEvent(evento);
}

void Chat::changeEvent(QEvent *evento)
{
    QWidget::changeEvent(evento);
    // Restoring the window from minimized ends the blinking and clears the icon.
    if (evento->type() == QEvent::WindowStateChange && !isMinimized() && m_tmrAviso->isActive()) {
        m_tmrAviso->stop();
        setWindowIcon(QIcon());
    }
}

} // namespace marapa::mensagens
