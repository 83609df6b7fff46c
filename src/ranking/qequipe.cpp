/*
 * Builds the team window qequipe and drives it from server lines and button clicks. preparar sets
 * the team name and flag. qeqp_I fills the Dados page, decides from the t_capitão field whether
 * the player is captain, and shows the matching controls. efi fills the Pontuação page after
 * escolherCanal has sent its request. Member actions send lines through m_cliente: e+ to invite,
 * e- to remove or leave, and eC to hand over the captaincy. Two overlay frames sit outside the
 * layout and are placed by mostrarQuadro, while padrao moves the default button between Fechar and
 * the invite frame's buttons.
 */
#include "ranking/qequipe.h"

#include "core/cliente.h"
#include "core/protocolo/argumentos.h"
#include "core/protocolo/numeros.h"
#include "mainwindow/imagem.h"
#include "platform/dialogos.h"
#include "ranking/rotuloclicavel.h"

#include <QComboBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>

namespace marapa::ranking {

namespace {
// These buttons are shown only to the captain; qeqp_I looks each one up by name, so every entry
// must match an object name given in criarDados.
const char *const kBotoesDoCapitao[] = {"cmd_Adicionar", "cmd_Excluir", "cmd_URL",
                                        "cmd_RenomearCapitão"};
// A member list of this many entries disables cmd_Adicionar.
constexpr int kMaximoMembros = 10;
} // namespace

QEquipe::QEquipe(core::Cliente &cliente, core::FonteImagens *fotos, const QList<SalaListada> &salas,
                 QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint), m_cliente(cliente)
{
    setObjectName(QStringLiteral("qequipe"));
    setWindowTitle(QStringLiteral("QuiZ Equipe"));
    // This callable is kept so alterarBandeira can ask for the flag file through it; the filter
    // offers only .jpg and .gif files.
    m_escolher = [this] {
        return QFileDialog::getOpenFileName(this, QStringLiteral("Enviar bandeira"), QString(),
                                            QStringLiteral("Arquivos suportados (*.jpg *.gif)"));
    };

    m_bandeira = new janelas::Imagem(fotos, this);
    m_bandeira->setObjectName(QStringLiteral("pic_Bandeira"));
    m_bandeira->setFixedSize(120, 75);
    // The caption is laid over the whole 120x75 flag as a clickable area; it stays hidden until
    // qeqp_I finds that the player is captain.
    m_lblAqui =
        new RotuloClicavel(QStringLiteral("Clique aqui para alterar a bandeira"), m_bandeira);
    m_lblAqui->setObjectName(QStringLiteral("lbl_aqui"));
    m_lblAqui->setWordWrap(true);
    m_lblAqui->setAlignment(Qt::AlignCenter);
    m_lblAqui->setGeometry(0, 0, 120, 75);
    m_lblAqui->setCursor(Qt::PointingHandCursor);
    m_lblAqui->hide();
    connect(m_lblAqui, &RotuloClicavel::clicado, this, &QEquipe::alterarBandeira);

    m_tEquipe = new QLabel(QStringLiteral("Nome da equipe"), this);
    m_tEquipe->setObjectName(QStringLiteral("t_Equipe"));
    m_tEquipe->setTextFormat(Qt::PlainText);
    QFont negrito = m_tEquipe->font();
    negrito.setBold(true);
    negrito.setPointSizeF(negrito.pointSizeF() * 1.4);
    m_tEquipe->setFont(negrito);
    m_fechar = new QPushButton(QStringLiteral("&Fechar"), this);
    connect(m_fechar, &QPushButton::clicked, this, &QDialog::close);

    m_abas = new QTabWidget(this);
    m_abas->setObjectName(QStringLiteral("SST_Fichas"));
    m_abas->addTab(criarDados(), QStringLiteral("Dados"));
    m_abas->addTab(criarPontuacao(salas), QStringLiteral("Pontuação"));

    auto *topo = new QHBoxLayout;
    topo->addWidget(m_bandeira);
    topo->addWidget(m_tEquipe, 1);
    topo->addWidget(m_fechar, 0, Qt::AlignTop);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(topo);
    layout->addWidget(m_abas);
    // With SetFixedSize the window takes its layout's size hint and cannot be resized by hand.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    // These frames are built after the layout and added to none, so they float over the tabs and
    // are placed only by mostrarQuadro.
    criarQuadros();
    // Fechar starts as the default button; adicionar hands that role to Convidar and desistir
    // gives it back.
    padrao(m_fechar);
}

QPushButton *QEquipe::novoBotao(const QString &nome, const QString &texto, QWidget *pai)
{
    auto *b = new QPushButton(texto, pai);
    b->setObjectName(nome);
    // Without autoDefault a focused button does not take over Enter, so only padrao decides which
    // button is the default.
    b->setAutoDefault(false);
    return b;
}

QPushButton *QEquipe::botao(const QString &nome) const
{
    // Looks the button up by object name and returns null when none matches; callers use the
    // result at once, so names must match the ones set at creation exactly, accents included.
    return findChild<QPushButton *>(nome);
}

QLineEdit *QEquipe::campo(const QString &nome) const
{
    // Uses the same name lookup for the line edits, for example "t_capitão" or "mpontos".
    return findChild<QLineEdit *>(nome);
}

QWidget *QEquipe::criarDados()
{
    auto *aba = new QWidget;
    const auto campoLeitura = [aba](const char *nome) {
        auto *c = new QLineEdit(aba);
        c->setObjectName(QString::fromUtf8(nome));
        c->setReadOnly(true);
        return c;
    };
    auto *f = new QFormLayout;
    f->addRow(QStringLiteral("Fundada em:"), campoLeitura("t_fundação"));
    m_tUrl = new RotuloClicavel(QStringLiteral("link"), aba);
    m_tUrl->setObjectName(QStringLiteral("t_url"));
    m_tUrl->setTextFormat(Qt::PlainText);
    m_tUrl->comoLink(QColor(0, 0, 255));
    auto *url = new QHBoxLayout;
    url->addWidget(m_tUrl, 1);
    QPushButton *cmdUrl = novoBotao(QStringLiteral("cmd_URL"), QStringLiteral("Alterar URL"), aba);
    // Emits the current link text, which qeqp_I leaves empty when the team has no home page.
    connect(cmdUrl, &QPushButton::clicked, this, [this] { Q_EMIT urlPedida(m_tUrl->text()); });
    url->addWidget(cmdUrl);
    f->addRow(QStringLiteral("Home Page:"), url);
    f->addRow(QStringLiteral("Títulos:"), campoLeitura("t_títulos"));

    auto *membros = new QGroupBox(QStringLiteral("Membros"), aba);
    auto *capitao = new QHBoxLayout;
    QPushButton *renomear =
        novoBotao(QStringLiteral("cmd_RenomearCapitão"), QStringLiteral("Capitão:"), membros);
    connect(renomear, &QPushButton::clicked, this, &QEquipe::renomearCapitao);
    capitao->addWidget(new QLabel(QStringLiteral("Capitão:"), membros));
    capitao->addWidget(campoLeitura("t_capitão"), 1);
    capitao->addWidget(renomear);
    m_membros = new QListWidget(membros);
    m_membros->setObjectName(QStringLiteral("lst_Membros"));
    m_membros->setSortingEnabled(true);
    m_membros->setMaximumHeight(110);
    connect(m_membros, &QListWidget::itemSelectionChanged, this, &QEquipe::aoSelecionar);
    auto *acoes = new QVBoxLayout;
    QPushButton *ficha = novoBotao(QStringLiteral("cmd_Ficha"), QStringLiteral("Ficha"), membros);
    connect(ficha, &QPushButton::clicked, this, [this] {
        // selecionado returns an empty string when the current row is not selected, so nothing is
        // emitted in that case.
        if (!selecionado().isEmpty())
            Q_EMIT fichaPedida(selecionado());
    });
    QPushButton *sair = novoBotao(QStringLiteral("cmd_Deixar"), QStringLiteral("Deixar"), membros);
    sair->setToolTip(
        QStringLiteral("Clique em \"Deixar\" caso queira abandonar a equipe em que está"));
    connect(sair, &QPushButton::clicked, this, &QEquipe::deixar);
    QPushButton *adicionarMembro =
        novoBotao(QStringLiteral("cmd_Adicionar"), QStringLiteral("Adicionar"), membros);
    connect(adicionarMembro, &QPushButton::clicked, this, &QEquipe::adicionar);
    QPushButton *excluirMembro =
        novoBotao(QStringLiteral("cmd_Excluir"), QStringLiteral("Excluir"), membros);
    connect(excluirMembro, &QPushButton::clicked, this, &QEquipe::excluir);
    for (QPushButton *b : {ficha, sair, adicionarMembro, excluirMembro})
        acoes->addWidget(b);
    acoes->addStretch();
    auto *lista = new QHBoxLayout;
    lista->addWidget(m_membros, 1);
    lista->addLayout(acoes);
    auto *quadro = new QVBoxLayout(membros);
    quadro->addLayout(capitao);
    quadro->addLayout(lista);

    auto *layout = new QVBoxLayout(aba);
    layout->addLayout(f);
    layout->addWidget(membros);
    // No row is selected yet; aoSelecionar enables these buttons as rows are picked.
    ficha->setEnabled(false);
    excluirMembro->setEnabled(false);
    // The captain's controls and "Deixar" show once the page says who the player is.
    for (QPushButton *b : {adicionarMembro, excluirMembro, cmdUrl, renomear, sair})
        b->hide();
    return aba;
}

QWidget *QEquipe::criarPontuacao(const QList<SalaListada> &salas)
{
    auto *aba = new QWidget;
    auto *quadro = new QGroupBox(QStringLiteral("Canais"), aba);
    m_canais = new QComboBox(quadro);
    m_canais->setObjectName(QStringLiteral("cmb_Canais"));
    m_canais->addItem(QStringLiteral("*** Pontuação Geral"));
    m_canais->addItem(QStringLiteral("*** Pontuação Mensal"));
    for (const SalaListada &s : salas) {
        // Only rooms of tipo 1, 3 or 4 are offered, and each entry carries the room id that
        // escolherCanal reads back with idDaEntrada.
        if (s.tipo == 1 || s.tipo == 3 || s.tipo == 4)
            m_canais->addItem(entradaComId(s.nome, s.id));
    }
    // Sorting also moves the two fixed entries, so escolherCanal tells them apart by their text,
    // not by their index.
    m_canais->model()->sort(0);
    // No entry is chosen at first, and activated fires only on the player's choice, so the score
    // fields stay empty until then.
    m_canais->setCurrentIndex(-1);
    connect(m_canais, &QComboBox::activated, this, &QEquipe::escolherCanal);
    auto *f = new QFormLayout(quadro);
    f->addRow(m_canais);
    for (const auto &[nome, rotulo] :
         {std::pair{"mpontos", "Pontos:"}, std::pair{"apontos", "Pnts. no mês anterior:"},
          std::pair{"pos", "Posição no ranking:"}}) {
        auto *c = new QLineEdit(quadro);
        c->setObjectName(QString::fromLatin1(nome));
        c->setReadOnly(true);
        f->addRow(QString::fromUtf8(rotulo), c);
    }
    auto *layout = new QVBoxLayout(aba);
    layout->addWidget(quadro);
    layout->addStretch();
    return aba;
}

void QEquipe::criarQuadros()
{
    m_frmAdicionar = new QGroupBox(QStringLiteral("Convidar jogador(a)"), this);
    m_frmAdicionar->setObjectName(QStringLiteral("frm_Adicionar"));
    m_frmAdicionar->setAutoFillBackground(true);
    m_txtApelido = new QLineEdit(QStringLiteral("<digite aqui>"), m_frmAdicionar);
    m_txtApelido->setObjectName(QStringLiteral("txt_Apelido"));
    m_desistir =
        novoBotao(QStringLiteral("cmd_Desistir"), QStringLiteral("&Desistir"), m_frmAdicionar);
    m_convidar =
        novoBotao(QStringLiteral("cmd_Convidar"), QStringLiteral("&Convidar"), m_frmAdicionar);
    // textEdited fires only when the player types, and adicionar disables Convidar first, so the
    // untouched prompt text cannot be sent.
    connect(m_txtApelido, &QLineEdit::textEdited, this, [this] { m_convidar->setEnabled(true); });
    connect(m_convidar, &QPushButton::clicked, this, &QEquipe::convidar);
    connect(m_desistir, &QPushButton::clicked, this, &QEquipe::desistir);
    auto *nota = new QLabel(
        QStringLiteral("O(a) jogador(a) constará na lista de membros de sua equipe, mas poderá "
                       "recusar ao convite, deixando automaticamente a equipe."),
        m_frmAdicionar);
    nota->setWordWrap(true);
    auto *f = new QFormLayout(m_frmAdicionar);
    f->addRow(QStringLiteral("Apelido:"), m_txtApelido);
    f->addRow(nota);
    auto *botoes = new QHBoxLayout;
    botoes->addStretch();
    botoes->addWidget(m_desistir);
    botoes->addWidget(m_convidar);
    f->addRow(botoes);
    m_frmAdicionar->hide();

    m_frmCDeixar = new QGroupBox(QStringLiteral("Atenção!"), this);
    m_frmCDeixar->setObjectName(QStringLiteral("frm_CDeixar"));
    m_frmCDeixar->setAutoFillBackground(true);
    auto *aviso = new QLabel(
        QStringLiteral("Você está deixando sua equipe onde é capitão. Toda equipe precisa de ter "
                       "um capitão e, caso você não passe o título a outro membro, ele será dado "
                       "aleatoriamente, dentro de sua equipe."),
        m_frmCDeixar);
    aviso->setWordWrap(true);
    QPushButton *mesmoAssim = novoBotao(
        QStringLiteral("cmd_DeixarMesmo"),
        QStringLiteral("Eu desejo, sem nomear um capitão, deixar minha equipe"), m_frmCDeixar);
    // A captain leaving without naming a successor sends the same e- line with their own nickname
    // that a plain member sends.
    connect(mesmoAssim, &QPushButton::clicked, this, [this] {
        m_cliente.EnviarLinha(QStringLiteral("e- ") + m_cliente.jogador.Apelido);
        close();
    });
    QPushButton *cancelar =
        novoBotao(QStringLiteral("cmd_CancelarDeixar"), QStringLiteral("Cancelar"), m_frmCDeixar);
    // Cancelling only hides the warning, and the player stays in the team.
    connect(cancelar, &QPushButton::clicked, m_frmCDeixar, &QWidget::hide);
    auto *v = new QVBoxLayout(m_frmCDeixar);
    v->addWidget(aviso);
    v->addWidget(mesmoAssim);
    v->addWidget(cancelar);
    m_frmCDeixar->hide();
}

void QEquipe::padrao(QPushButton *botao)
{
    // Only the given button becomes default; for example, padrao(m_convidar) takes the flag from
    // Fechar and Desistir.
    for (QPushButton *b : {m_fechar, m_convidar, m_desistir})
        b->setDefault(b == botao);
}

void QEquipe::mostrarQuadro(QWidget *quadro)
{
    // As wide as the window less a margin, so no text of the page beneath shows beside it.
    constexpr int kMargem = 10;
    // For example, a 400x300 window with a frame 100 pixels high gives width 380 at x 10 and y
    // (300-100)/2 = 100. adjustSize runs after the width is fixed so that the height follows the
    // wrapped text.
    quadro->setFixedWidth(width() - 2 * kMargem);
    quadro->adjustSize();
    quadro->move(kMargem, (height() - quadro->height()) / 2);
    quadro->show();
    quadro->raise();
}

void QEquipe::setEnviarBandeira(std::function<void(const QString &)> enviar,
                                std::function<void()> parar)
{
    m_enviarBandeira = std::move(enviar);
    m_pararBandeira = std::move(parar);
}

void QEquipe::preparar(const QString &equipe)
{
    // qeqp_I later overwrites the label with the server's a[1], and nomeEquipe returns whichever
    // text was set last.
    setWindowTitle(QStringLiteral("Ficha de '") + equipe + QLatin1Char('\''));
    m_tEquipe->setText(equipe);
    m_bandeira->setFoto(equipe);
}

QString QEquipe::nomeEquipe() const
{
    return m_tEquipe->text();
}

bool QEquipe::capitao() const
{
    // An empty nickname never counts as captain, so a blank t_capitão field cannot match a player
    // who has no nickname.
    return !m_cliente.jogador.Apelido.isEmpty() &&
           campo(QStringLiteral("t_capitão"))
                   ->text()
                   .compare(m_cliente.jogador.Apelido, Qt::CaseInsensitive) == 0;
}

void QEquipe::qeqp_I(const protocolo::Argumentos &a)
{
    m_tEquipe->setText(a[1]);
    campo(QStringLiteral("t_capitão"))->setText(a[2]);
    // The foundation field shows a[3] and a[4] separated by five spaces.
    campo(QStringLiteral("t_fundação"))->setText(a[3] + QString(5, QLatin1Char(' ')) + a[4]);
    campo(QStringLiteral("t_títulos"))->setText(a[5]);
    // Both an empty field and "-" mean there is no home page: the link is cleared and hidden.
    const bool semPagina = a[6].isEmpty() || a[6] == QLatin1String("-");
    m_tUrl->setText(semPagina ? QString() : a[6]);
    m_tUrl->setVisible(!semPagina);

    // A member sees none of the captain's controls (the window may have shown a captain's
    // page before).
    const bool eCapitao = capitao();
    // capitao reads t_capitão, so it must run after a[2] is written above; run earlier, it would
    // judge by the previous team.
    for (const char *nome : kBotoesDoCapitao)
        botao(QString::fromUtf8(nome))->setVisible(eCapitao);
    m_lblAqui->setVisible(eCapitao);
    // The captain always counts as a member; any other player counts only when their nickname
    // appears in a[7], compared without case.
    bool membro = eCapitao;

    // Rebuilding the list drops the selection, so the selection-driven buttons are disabled until
    // a row is picked again.
    m_membros->clear();
    botao(QStringLiteral("cmd_Excluir"))->setEnabled(false);
    botao(QStringLiteral("cmd_Ficha"))->setEnabled(false);
    const QStringList outros = a[7].split(QLatin1Char(' '), Qt::SkipEmptyParts);
    for (const QString &nome : outros) {
        m_membros->addItem(nome);
        if (nome.compare(m_cliente.jogador.Apelido, Qt::CaseInsensitive) == 0)
            membro = true;
    }
    // The captain is appended after the others, and sorting then places that entry among them.
    if (!a[2].isEmpty())
        m_membros->addItem(a[2]);
    botao(QStringLiteral("cmd_Deixar"))->setVisible(membro);
    // The count includes the captain: for example, nine names in a[7] plus a captain make 10,
    // which disables invites.
    botao(QStringLiteral("cmd_Adicionar"))->setEnabled(m_membros->count() < kMaximoMembros);

    // Each page opens on the Dados tab, even if the window was left on Pontuação.
    m_abas->setCurrentIndex(0);
    show();
    raise();
}

void QEquipe::efi(const protocolo::Argumentos &a)
{
    // a[2], a[3] and a[4] refill the three fields that escolherCanal cleared when it sent the
    // request.
    campo(QStringLiteral("mpontos"))->setText(contagem(a[2], QStringLiteral("ponto")));
    campo(QStringLiteral("apontos"))->setText(contagem(a[3], QStringLiteral("ponto")));
    campo(QStringLiteral("pos"))->setText(a[4] + QStringLiteral("ª posição no ranking mensal"));
    show();
}

QString QEquipe::selecionado() const
{
    const QListWidgetItem *item = m_membros->currentItem();
    // A current item may be unselected, and only a selected one yields a name.
    return item && item->isSelected() ? item->text() : QString();
}

void QEquipe::aoSelecionar()
{
    const QString membro = selecionado();
    botao(QStringLiteral("cmd_Ficha"))->setEnabled(!membro.isEmpty());
    const bool outro =
        !membro.isEmpty() && membro.compare(m_cliente.jogador.Apelido, Qt::CaseInsensitive) != 0;
    botao(QStringLiteral("cmd_Excluir"))->setEnabled(outro);
    botao(QStringLiteral("cmd_RenomearCapitão"))->setEnabled(outro);
}

void QEquipe::adicionar()
{
    mostrarQuadro(m_frmAdicionar);
    // Convidar waits for typing; selectAll lets the first keystroke replace the prompt text.
    m_convidar->setEnabled(false);
    padrao(m_convidar);
    m_txtApelido->setFocus();
    m_txtApelido->selectAll();
}

void QEquipe::convidar()
{
    // The text is trimmed and passed through semEspacos; an empty result sends nothing and leaves
    // the frame open.
    const QString apelido = semEspacos(m_txtApelido->text().trimmed());
    if (apelido.isEmpty())
        return;
    m_cliente.EnviarLinha(QStringLiteral("e+ ") + apelido);
    // The frame closes and Fechar becomes the default again before the follow-up "$E i" line is
    // sent.
    desistir();
    m_cliente.EnviarLinha(QStringLiteral("$E i"));
}

void QEquipe::desistir()
{
    m_frmAdicionar->hide();
    padrao(m_fechar);
}

void QEquipe::excluir()
{
    const QString membro = selecionado();
    if (membro.isEmpty())
        return;
    m_cliente.EnviarLinha(QStringLiteral("e- ") + membro);
    // The list has just lost a row, so it is below kMaximoMembros again; the row is removed
    // locally without waiting for the server.
    botao(QStringLiteral("cmd_Adicionar"))->setEnabled(true);
    delete m_membros->currentItem();
}

void QEquipe::renomearCapitao()
{
    const QString membro = selecionado();
    if (membro.isEmpty())
        return;
    // Only a Sim answer goes on to send eC and "$E i" and then close the window.
    if (m_cliente.dialogos().Mensagem(
            QStringLiteral("Deseja nomear como capitão de sua equipe o jogador ") + membro +
                QLatin1Char('?'),
            plataforma::Botoes::SimNao + plataforma::Botoes::IconePergunta,
            QStringLiteral("Renomeação do título capitão")) != plataforma::Resposta::Sim)
        return;
    m_cliente.EnviarLinha(QStringLiteral("eC ") + membro);
    m_cliente.EnviarLinha(QStringLiteral("$E i"));
    close();
}

void QEquipe::deixar()
{
    // A plain member, or a captain alone in the list, leaves at once; a captain with other members
    // (a count of 3, for example) sees frm_CDeixar instead.
    if (!capitao() || m_membros->count() <= 1) {
        m_cliente.EnviarLinha(QStringLiteral("e- ") + m_cliente.jogador.Apelido);
        close();
        return;
    }
    mostrarQuadro(m_frmCDeixar);
}

void QEquipe::alterarBandeira()
{
    // Any running flag transfer is stopped before the file dialog opens, even if the player then
    // cancels.
    if (m_pararBandeira)
        m_pararBandeira();
    const QString arquivo = m_escolher ? m_escolher() : QString();
    // Cancelling the dialog yields an empty path, and the method stops here.
    if (arquivo.isEmpty())
        return;
    // A chosen path that no longer exists sends "foto e" and shows a notice instead of uploading
    // the file.
    if (!QFileInfo::exists(arquivo)) {
        m_cliente.EnviarLinha(QStringLiteral("foto e"));
        m_cliente.dialogos().Mensagem(QStringLiteral("A bandeira fora apagada do servidor"),
                                      plataforma::Botoes::IconeInformacao,
                                      QStringLiteral("Marapa"));
        return;
    }
    if (m_enviarBandeira)
        m_enviarBandeira(arquivo);
    // Once the upload has been handed off, the caption hides until the next qeqp_I shows it again.
    m_lblAqui->hide();
}

void QEquipe::escolherCanal(int indice)
{
    // activated can report -1 or any index, and a value out of range sends nothing.
    if (indice < 0 || indice >= m_canais->count())
        return;
    const QString entrada = m_canais->itemText(indice);
    // The fixed entries map to -1 and -2, and a room entry sends its id; for example, room id 7
    // sends "efi <team> 7".
    const QString codigo = entrada == QStringLiteral("*** Pontuação Geral") ? QStringLiteral("-1")
                           : entrada == QStringLiteral("*** Pontuação Mensal")
                               ? QStringLiteral("-2")
                               : QString::number(idDaEntrada(entrada));
    m_cliente.EnviarLinha(QStringLiteral("efi ") + nomeEquipe() + QLatin1Char(' ') + codigo);
    // The old scores are cleared until efi brings the new ones.
    for (const char *nome : {"mpontos", "apontos", "pos"})
        campo(QString::fromLatin1(nome))->clear();
}

} // namespace marapa::ranking
