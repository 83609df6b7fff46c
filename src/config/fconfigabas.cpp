// The six tabs of the settings dialog: their controls and captions.
#include "config/fconfig.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace marapa::config {

namespace {

// Creates a line edit with its object name and maximum length. Names go through fromUtf8 because
// some contain accented letters, such as "chk_NotAtualização".
QLineEdit *caixa(const char *nome, int maximo, QWidget *pai)
{
    auto *c = new QLineEdit(pai);
    c->setObjectName(QString::fromUtf8(nome));
    c->setMaxLength(maximo);
    return c;
}

QCheckBox *marca(const char *nome, const QString &texto, QWidget *pai)
{
    auto *c = new QCheckBox(texto, pai);
    c->setObjectName(QString::fromUtf8(nome));
    return c;
}

} // namespace

QWidget *FConfig::criarAbaJogador()
{
    auto *aba = new QWidget;
    auto *form = new QFormLayout(aba);
    m_txtApelido = caixa("txtApelido", 30, aba);
    // Read-only: the nickname is shown but not edited here.
    m_txtApelido->setReadOnly(true);
    form->addRow(QStringLiteral("Jogador:"), m_txtApelido);
    m_txtNome = caixa("txtNome", 50, aba);
    form->addRow(QStringLiteral("&Nome Verdadeiro:"), m_txtNome);

    auto *sexo = new QHBoxLayout;
    m_optMasculino = new QRadioButton(QStringLiteral("&Masculino"), aba);
    m_optMasculino->setObjectName(QStringLiteral("opt_Masculino"));
    m_optFeminino = new QRadioButton(QStringLiteral("&Feminino"), aba);
    m_optFeminino->setObjectName(QStringLiteral("opt_Feminino"));
    sexo->addWidget(m_optMasculino);
    sexo->addWidget(m_optFeminino);
    sexo->addStretch();
    // An empty label puts the radio buttons in the field column, aligned with the other inputs.
    form->addRow(QString(), sexo);

    auto *data = new QHBoxLayout;
    m_txtDia = caixa("txtDia", 2, aba);
    m_txtMes = caixa("txtMes", 2, aba);
    m_txtAno = caixa("txtAno", 4, aba);
    for (QLineEdit *campo : {m_txtDia, m_txtMes, m_txtAno}) {
        // Day and month fields are capped at 36 pixels and the year field at 60.
        campo->setMaximumWidth(campo == m_txtAno ? 60 : 36);
        data->addWidget(campo);
    }
    data->addStretch();
    auto *rotuloData = new QLabel(QStringLiteral("&Data de Nascimento:"), aba);
    // The buddy makes the &D mnemonic move focus to the day field.
    rotuloData->setBuddy(m_txtDia);
    form->addRow(rotuloData, data);
    // Two digits typed move on to the next field.
    connect(m_txtDia, &QLineEdit::textEdited, this, [this](const QString &t) {
        if (t.size() == 2)
            m_txtMes->setFocus();
    });
    connect(m_txtMes, &QLineEdit::textEdited, this, [this](const QString &t) {
        if (t.size() == 2)
            m_txtAno->setFocus();
    });

    m_txtCidade = caixa("txtCidade", 20, aba);
    form->addRow(QStringLiteral("&Cidade:"), m_txtCidade);
    m_txtEstado = new QComboBox(aba);
    m_txtEstado->setObjectName(QStringLiteral("txtEstado"));
    m_txtEstado->setEditable(true);
    // NoInsert keeps typed text out of the list of abbreviations.
    m_txtEstado->setInsertPolicy(QComboBox::NoInsert);
    m_txtEstado->addItems(estados());
    connect(m_txtEstado, &QComboBox::editTextChanged, this, [this](const QString &t) {
        // Anything longer than two characters wipes the text: typing "SPX" leaves it empty. The
        // empty text that follows fires the signal again but is short enough to stop there.
        if (t.size() > 2)
            m_txtEstado->setEditText(QString());
    });
    form->addRow(QStringLiteral("&Estado:"), m_txtEstado);

    m_txtEMail = caixa("txtEMail", 30, aba);
    auto *rotuloEMail = new QLabel(QStringLiteral("&E-Mail:"), aba);
    QFont negrito = rotuloEMail->font();
    negrito.setBold(true);
    // The e-mail label is bold, being the field reject() asks about when it lacks an '@'.
    rotuloEMail->setFont(negrito);
    rotuloEMail->setBuddy(m_txtEMail);
    form->addRow(rotuloEMail, m_txtEMail);
    m_txtHomepage = caixa("txtHomepage", 30, aba);
    form->addRow(QStringLiteral("&Home Page:"), m_txtHomepage);
    m_chkEMail = marca("chk_EMail",
                       QStringLiteral("Mostrar E-Mail no ítem ficha aos demais jogadores"), aba);
    form->addRow(m_chkEMail);
    auto *alterar = new QPushButton(QStringLiteral("Alterar &Senha"), aba);
    alterar->setObjectName(QStringLiteral("cmd_AlterarSenha"));
    connect(alterar, &QPushButton::clicked, this, [this] {
        // With no callback set, the button does nothing.
        if (m_alterarSenha)
            m_alterarSenha();
    });
    form->addRow(QString(), alterar);
    return aba;
}

QWidget *FConfig::criarAbaFotos()
{
    auto *aba = new QWidget;
    auto *v = new QVBoxLayout(aba);
    auto *linha = new QHBoxLayout;
    m_foto = new QLabel(aba);
    m_foto->setObjectName(QStringLiteral("foto"));
    // 86x114 is twice the 43x57 size given in the note beside it.
    m_foto->setFixedSize(86, 114);
    m_foto->setFrameShape(QFrame::Box);
    m_foto->setAlignment(Qt::AlignCenter);
    m_foto->setCursor(Qt::PointingHandCursor);
    // Clicks on the picture label are seen by FConfig::eventFilter, since a QLabel emits no
    // clicked signal.
    m_foto->installEventFilter(this);
    auto *clique = new QPushButton(QStringLiteral("Clique aqui!"), aba);
    clique->setObjectName(QStringLiteral("lbl_Clique"));
    // A flat button under the picture looks like a text link but opens the same photo chooser.
    clique->setFlat(true);
    clique->setCursor(Qt::PointingHandCursor);
    connect(clique, &QPushButton::clicked, this, &FConfig::escolherFoto);
    auto *colunaFoto = new QVBoxLayout;
    colunaFoto->addWidget(m_foto);
    colunaFoto->addWidget(clique);
    linha->addLayout(colunaFoto);
    auto *nota = new QLabel(QStringLiteral("A sua foto deverá ter no máximo 10 KB, com tamanho de "
                                           "43x57 pixels, correspondente à metade de uma foto 3x4"),
                            aba);
    nota->setWordWrap(true);
    linha->addWidget(nota, 1);
    v->addLayout(linha);
    m_autoTop10 = marca("auto_top10",
                        QStringLiteral("&Receber automaticamente fotos dos jogadores a serem "
                                       "exibidos no ranking (padrão)"),
                        aba);
    m_autoPessoal = marca("auto_pessoal",
                          QStringLiteral("Receber automaticamente fotos dos jogadores que "
                                         "estiverem em sua lista &pessoal (padrão)"),
                          aba);
    m_autoArmazenar = marca("auto_armazenar",
                            QStringLiteral("&Armazenar fotos no computador para não ter que "
                                           "baixá-las novamente ao reconectar"),
                            aba);
    for (QCheckBox *c : {m_autoTop10, m_autoPessoal, m_autoArmazenar})
        v->addWidget(c);
    v->addStretch();
    return aba;
}

QWidget *FConfig::criarAbaPreferencias()
{
    auto *aba = new QWidget;
    auto *v = new QVBoxLayout(aba);
    m_chkArmazenarBanner = marca("chk_ArmazenarBanner",
                                 QStringLiteral("Armazenar os &banners atuais (recomendado)"), aba);
    // clicked, unlike toggled, fires only on user action, so checking the box from carregar does
    // not call aoDesmarcarBanner.
    connect(m_chkArmazenarBanner, &QCheckBox::clicked, this, &FConfig::aoDesmarcarBanner);
    m_chkPorcentagem =
        marca("chk_Porcentagem",
              QStringLiteral("Visualizar porcentagem para cada transferência de arquivo"), aba);
    m_chkConfirmarDesistencia =
        marca("chk_ConfirmarDesistencia",
              QStringLiteral("Perguntar antes de &desistir de uma partida valendo pontos"), aba);
    v->addWidget(m_chkArmazenarBanner);
    v->addWidget(m_chkPorcentagem);
    v->addWidget(m_chkConfirmarDesistencia);
    auto *notificacao = new QGroupBox(QStringLiteral("Notificação"), aba);
    auto *vn = new QVBoxLayout(notificacao);
    m_chkNotAtualizacao =
        marca("chk_NotAtualização",
              QStringLiteral("Desejo receber por E-Mail uma notificação sempre que "
                             "surgir uma atualização do programa"),
              notificacao);
    m_chkNotNovidades =
        marca("chk_NotNovidades",
              QStringLiteral("Desejo receber por E-Mail as novidades da Tolvana"), notificacao);
    vn->addWidget(m_chkNotAtualizacao);
    vn->addWidget(m_chkNotNovidades);
    v->addWidget(notificacao);
    v->addStretch();
    return aba;
}

QWidget *FConfig::criarAbaAparencia()
{
    auto *aba = new QWidget;
    auto *v = new QVBoxLayout(aba);
    auto *form = new QFormLayout;
    // The three font lists start empty; this builder does not fill them.
    const auto lista = [aba](const char *nome) {
        auto *c = new QComboBox(aba);
        c->setObjectName(QString::fromUtf8(nome));
        c->setMinimumWidth(220);
        return c;
    };
    m_cmbFCanais = lista("cmb_FCanais");
    m_cmbFPergunta = lista("cmb_FPergunta");
    m_cmbFSistema = lista("cmb_FSistema");
    form->addRow(QStringLiteral("Fonte para os canais:"), m_cmbFCanais);
    form->addRow(QStringLiteral("Fonte para perguntas:"), m_cmbFPergunta);
    form->addRow(QStringLiteral("Fonte para mensagens do servidor:"), m_cmbFSistema);
    v->addLayout(form);
    m_chkAmigos = marca("chk_Amigos",
                        QStringLiteral("Desejo que a lista de amigos seja aberta assim que o "
                                       "programa seja iniciado"),
                        aba);
    v->addWidget(m_chkAmigos);
    v->addStretch();
    return aba;
}

QWidget *FConfig::criarAbaExtra()
{
    auto *aba = new QWidget;
    auto *v = new QVBoxLayout(aba);
    m_chkExtra = marca("chk_Extra", QStringLiteral("Ativar suporte de aplicativos extras"), aba);
    v->addWidget(m_chkExtra);
    auto *linhas = new QHBoxLayout;
    auto *instalados = new QGroupBox(QStringLiteral("Aplicativos instalados"), aba);
    auto *vi = new QVBoxLayout(instalados);
    m_apInst = new QListWidget(instalados);
    m_apInst->setObjectName(QStringLiteral("apInst"));
    // Installed applications show sorted by name as they are added; the available list keeps the
    // order it is filled in.
    m_apInst->setSortingEnabled(true);
    vi->addWidget(m_apInst);
    auto *disponiveis = new QGroupBox(QStringLiteral("Aplicativos disponíveis"), aba);
    auto *vd = new QVBoxLayout(disponiveis);
    m_apDisp = new QListWidget(disponiveis);
    m_apDisp->setObjectName(QStringLiteral("apDisp"));
    vd->addWidget(m_apDisp);
    auto *botoes = new QHBoxLayout;
    m_cmdInfo = new QPushButton(QStringLiteral("Info."), disponiveis);
    m_cmdInfo->setObjectName(QStringLiteral("cmd_Info"));
    m_cmdDownload = new QPushButton(QStringLiteral("Download"), disponiveis);
    m_cmdDownload->setObjectName(QStringLiteral("cmd_Download"));
    botoes->addWidget(m_cmdInfo);
    botoes->addWidget(m_cmdDownload);
    vd->addLayout(botoes);
    linhas->addWidget(instalados);
    linhas->addWidget(disponiveis);
    v->addLayout(linhas);
    connect(m_chkExtra, &QCheckBox::toggled, this, [this](bool ligado) {
        m_apInst->setEnabled(ligado);
        // While an application is chosen for download, the available list stays disabled even when
        // extras are turned on.
        m_apDisp->setEnabled(ligado && m_downloadEscolhido.isEmpty());
    });
    // Emitted whenever an installed item's data changes, including its check state.
    connect(m_apInst, &QListWidget::itemChanged, this, &FConfig::aoMarcarInstalado);
    connect(m_cmdDownload, &QPushButton::clicked, this, &FConfig::pedirDownload);
    connect(m_cmdInfo, &QPushButton::clicked, this, &FConfig::abrirInfo);
    return aba;
}

QWidget *FConfig::criarAbaServidor()
{
    auto *aba = new QWidget;
    auto *v = new QVBoxLayout(aba);
    m_chkEsperarResposta =
        marca("chk_EsperarResposta",
              QStringLiteral("Mostrar mensagens enviadas apenas quando o servidor "
                             "realmente as recebe. (Evita confusão com LAG)"),
              aba);
    v->addWidget(m_chkEsperarResposta);
    auto *direcionamento = new QGroupBox(QStringLiteral("Configurar Direcionamento"), aba);
    auto *vd = new QVBoxLayout(direcionamento);
    auto *aviso = new QLabel(QStringLiteral("NÃO ALTERE OS CAMPOS ABAIXO, se você não souber "
                                            "exatamente o que estiver fazendo . Uma alteração "
                                            "inadequada poderá inviabilizar o jogo."),
                             direcionamento);
    aviso->setWordWrap(true);
    vd->addWidget(aviso);
    m_optServPrin =
        new QRadioButton(QStringLiteral("Conectar-se ao servidor principal"), direcionamento);
    m_optServPrin->setObjectName(QStringLiteral("opt_ServPrin"));
    m_optServProxy = new QRadioButton(
        QStringLiteral("Conectar-se a um redirecionamento (proxy redirect)"), direcionamento);
    m_optServProxy->setObjectName(QStringLiteral("opt_ServProxy"));
    vd->addWidget(m_optServPrin);
    vd->addWidget(m_optServProxy);
    m_frmProxy = new QGroupBox(QStringLiteral("Proxy"), direcionamento);
    m_frmProxy->setObjectName(QStringLiteral("frm_proxy"));
    auto *hp = new QHBoxLayout(m_frmProxy);
    hp->addWidget(new QLabel(QStringLiteral("Endereço:"), m_frmProxy));
    // Maximum lengths allow a 253-character host name and a five-digit port.
    m_txtProxy = caixa("txt_proxy", 253, m_frmProxy);
    m_txtProxy->setText(QStringLiteral("localhost"));
    m_txtProxyPort = caixa("txt_proxy_port", 5, m_frmProxy);
    m_txtProxyPort->setText(QStringLiteral("8000"));
    m_txtProxyPort->setMaximumWidth(70);
    hp->addWidget(m_txtProxy, 1);
    hp->addWidget(new QLabel(QStringLiteral(":"), m_frmProxy));
    hp->addWidget(m_txtProxyPort);
    vd->addWidget(m_frmProxy);
    v->addWidget(direcionamento);
    v->addStretch();
    // The main server starts selected with the proxy frame hidden; carregarServidor switches to
    // the proxy when a host is stored.
    m_optServPrin->setChecked(true);
    m_frmProxy->setVisible(false);
    // The radio button shows or hides the frame directly; with the frame as receiver, the
    // connection is dropped if the frame is destroyed.
    connect(m_optServProxy, &QRadioButton::toggled, m_frmProxy, &QWidget::setVisible);
    return aba;
}

} // namespace marapa::config
