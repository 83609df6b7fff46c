/*
 * A dialog for proposing a chess or a checkers game; a tag beginning with 'd' means checkers,
 * which hides the move limit and changes the line's prefix and ending. The constructor builds the
 * widgets and fills them from the x_propor settings section. ok checks the ranges and turns the
 * fields into a Proposta. It then sends linhaDaProposta through the client, emits propostaEnviada,
 * saves the settings and accepts. The dark side's clock fields copy the light side's as they
 * change, which is why only the light side's values are stored.
 */
#include "boardgames/xpropor.h"

#include "core/cliente.h"
#include "core/protocolo/numeros.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>

namespace marapa::boardgames {

namespace {

const QString kSecao = QStringLiteral("x_propor");
// Placeholder for any opponent; its '<' makes oponenteNoFio send it as "-".
const QString kQualquerUm = QStringLiteral("<qualquer um>");

qint64 numero(const QLineEdit *campo)
{
    return protocolo::Val(campo->text());
}

QLineEdit *campo(QWidget *pai, const QString &nome, int tamanho = 0)
{
    auto *c = new QLineEdit(pai);
    c->setObjectName(nome);
    if (tamanho > 0)
        c->setMaxLength(tamanho);
    c->setMaximumWidth(90);
    return c;
}

} // namespace

XPropor::XPropor(core::Cliente &cliente, const QString &tag, QWidget *parent)
    : QDialog(parent), m_cliente(cliente), m_tag(tag)
{
    setObjectName(QStringLiteral("x_propor"));
    setWindowTitle(QStringLiteral("Propor nova partida de xadrez"));

    m_brancas = new QRadioButton(QStringLiteral("Brancas"), this);
    m_brancas->setObjectName(QStringLiteral("opt_Brancas"));
    m_pretas = new QRadioButton(QStringLiteral("Pretas"), this);
    m_pretas->setObjectName(QStringLiteral("opt_Pretas"));
    auto *cores = new QHBoxLayout;
    cores->addWidget(m_brancas);
    cores->addWidget(m_pretas);
    cores->addStretch();

    m_contra = new QComboBox(this);
    m_contra->setObjectName(QStringLiteral("cmb_Contra"));
    m_contra->setEditable(true);
    // Typed nicknames are not added to the list; ok reads the edit text itself.
    m_contra->setInsertPolicy(QComboBox::NoInsert);
    m_contra->setEditText(kQualquerUm);

    // Minutes take at most two characters, matching the 1 to 99 range that valoresValidos checks.
    m_tempo[0] = campo(this, QStringLiteral("brancas_Tempo"), 2);
    m_tempo[1] = campo(this, QStringLiteral("pretas_tempo"), 2);
    m_adicional[0] = campo(this, QStringLiteral("brancas_adicional"));
    m_adicional[1] = campo(this, QStringLiteral("pretas_adicional"));
    m_movimentos = campo(this, QStringLiteral("movimentos"));
    // The dark side follows the light side's values; it can still be edited afterwards.
    connect(m_tempo[0], &QLineEdit::textChanged, m_tempo[1], &QLineEdit::setText);
    connect(m_adicional[0], &QLineEdit::textChanged, m_adicional[1], &QLineEdit::setText);

    m_rating = new QCheckBox(QStringLiteral("Valendo pontuação"), this);
    m_rating->setObjectName(QStringLiteral("chk_Rating"));

    auto *grade = new QGridLayout;
    grade->addWidget(new QLabel(QStringLiteral("Brancas"), this), 0, 1);
    grade->addWidget(new QLabel(QStringLiteral("Pretas"), this), 0, 2);
    grade->addWidget(new QLabel(QStringLiteral("Tempo inicial:"), this), 1, 0);
    grade->addWidget(m_tempo[0], 1, 1);
    grade->addWidget(m_tempo[1], 1, 2);
    grade->addWidget(new QLabel(QStringLiteral("Tempo ganho por movimento:"), this), 2, 0);
    grade->addWidget(m_adicional[0], 2, 1);
    grade->addWidget(m_adicional[1], 2, 2);
    auto *relogios = new QGroupBox(this);
    relogios->setLayout(grade);

    auto *formulario = new QFormLayout;
    formulario->addRow(QStringLiteral("Jogar com as:"), cores);
    formulario->addRow(QStringLiteral("Jogar contra:"), m_contra);
    auto *rotuloLimite = new QLabel(QStringLiteral("Limite de movimentos:"), this);
    rotuloLimite->setObjectName(QStringLiteral("lbl_Movimentos"));
    formulario->addRow(rotuloLimite, m_movimentos);
    // Checkers games have no move limit.
    rotuloLimite->setVisible(!m_tag.startsWith(QLatin1Char('d')));
    m_movimentos->setVisible(!m_tag.startsWith(QLatin1Char('d')));

    auto *botoes = new QDialogButtonBox(this);
    QPushButton *okBotao = botoes->addButton(QStringLiteral("&Ok"), QDialogButtonBox::AcceptRole);
    okBotao->setObjectName(QStringLiteral("cmd_Ok"));
    okBotao->setDefault(true);
    QPushButton *cancelar =
        botoes->addButton(QStringLiteral("&Cancelar"), QDialogButtonBox::RejectRole);
    cancelar->setObjectName(QStringLiteral("cmd_Cancelar"));
    connect(okBotao, &QPushButton::clicked, this, &XPropor::ok);
    connect(cancelar, &QPushButton::clicked, this, &QDialog::reject);

    auto *coluna = new QVBoxLayout(this);
    coluna->addLayout(formulario);
    coluna->addWidget(relogios);
    coluna->addWidget(m_rating);
    coluna->addWidget(botoes);
    layout()->setSizeConstraint(QLayout::SetFixedSize);

    // The settings are read after the copying connections exist, so the stored light-side minutes
    // and seconds also fill the dark side.
    plataforma::Configuracoes &cfg = m_cliente.config();
    const bool brancas =
        cfg.ler(kSecao, QStringLiteral("Brancas"), QStringLiteral("1")) == QLatin1String("1");
    m_brancas->setChecked(brancas);
    m_pretas->setChecked(!brancas);
    m_tempo[0]->setText(cfg.ler(kSecao, QStringLiteral("BTI"), QStringLiteral("15")));
    m_adicional[0]->setText(cfg.ler(kSecao, QStringLiteral("BTGM"), QStringLiteral("nenhum")));
    // The rating flag is stored as "1" or "0" but read through protocolo::Val, so any nonzero
    // value counts as rated.
    m_rating->setChecked(
        protocolo::Val(cfg.ler(kSecao, QStringLiteral("VP"), QStringLiteral("1"))) != 0);
    m_movimentos->setText(cfg.ler(kSecao, QStringLiteral("LM"), QStringLiteral("infinito")));
}

void XPropor::setOponentes(const QStringList &apelidos)
{
    QStringList ordenados = apelidos;
    // Case-insensitive order with the placeholder first; resetting the edit text makes a refreshed
    // list start at any opponent.
    ordenados.sort(Qt::CaseInsensitive);
    m_contra->clear();
    m_contra->addItem(kQualquerUm);
    m_contra->addItems(ordenados);
    m_contra->setEditText(kQualquerUm);
}

QString XPropor::oponenteNoFio(const QString &texto)
{
    QString apelido = texto.trimmed();
    // Blanks inside a nickname become character 160 so the name stays one protocol argument: "ana
    // b" goes out as "ana", character 160, "b".
    apelido.replace(QLatin1Char(' '), QChar(160));
    // One protocol argument that can name an account: no control characters, no characters
    // a name or an argument cannot hold, no leading sign.
    static const QRegularExpression valido(
        QStringLiteral("^[^+\\-!\\x00-\\x1f\\x7f-\\x9f/\\\\:*?\"<>|][^\\x00-\\x1f\\x7f-\\x9f/"
                       "\\\\:*?\"<>|]{0,29}$"));
    // The pattern takes 1 to 30 characters, the first not '+', '-' or '!'; an empty text,
    // "<qualquer um>" or anything longer than 30 fails and becomes "-", as does a name made only
    // of character 160.
    if (!valido.match(apelido).hasMatch() || apelido.count(QChar(160)) == apelido.size())
        return QStringLiteral("-");
    return apelido;
}

bool XPropor::valoresValidos() const
{
    // On both sides, minutes must be 1 to 99 and seconds per move 0 to 99, as protocolo::Val reads
    // them.
    for (int i = 0; i < 2; ++i) {
        const qint64 minutos = numero(m_tempo[i]);
        const qint64 segundos = numero(m_adicional[i]);
        if (minutos < 1 || minutos > 99 || segundos < 0 || segundos > 99)
            return false;
    }
    // The move limit is checked for checkers too, though its field is hidden there.
    const qint64 limite = numero(m_movimentos);
    return limite >= 0 && limite <= 500;
}

void XPropor::ok()
{
    if (!valoresValidos()) {
        // Only the seconds and move-limit fields are reset; the minutes stay as typed, and the
        // dialog stays open after the warning.
        m_adicional[0]->setText(QStringLiteral("nenhum"));
        m_adicional[1]->setText(QStringLiteral("nenhum"));
        m_movimentos->setText(QStringLiteral("infinito"));
        m_cliente.dialogos().Mensagem(QStringLiteral("Valores incorretos para novo jogo."),
                                      plataforma::Botoes::IconeAviso, QStringLiteral("Marapa"));
        return;
    }
    Proposta p;
    // currentText is the edit text, so a typed name goes out even when it is not in the list;
    // oponenteNoFio filters it when the line is built.
    p.oponente = m_contra->currentText();
    p.brancas = m_brancas->isChecked();
    for (int i = 0; i < 2; ++i) {
        p.minutos[i] = numero(m_tempo[i]);
        p.adicional[i] = numero(m_adicional[i]);
    }
    p.movimentos = numero(m_movimentos);
    p.valendo = m_rating->isChecked();
    // Order: send, signal, save settings, close; the settings are saved only after a valid
    // proposal has gone out.
    m_cliente.EnviarLinha(linhaDaProposta(m_tag, p));
    Q_EMIT propostaEnviada();
    gravarOpcoes();
    accept();
}

QString XPropor::linhaDaProposta(const QString &tag, const Proposta &p)
{
    const bool damas = tag.startsWith(QLatin1Char('d'));
    QString linha = (damas ? QStringLiteral("dC ") : QStringLiteral("xC ")) +
                    oponenteNoFio(p.oponente) + QLatin1Char(' ') +
                    (p.brancas ? QLatin1Char('1') : QLatin1Char('0'));
    // Both minutes come first, then both seconds per move, each appended as protocolo::Str gives
    // it.
    for (const qint64 valor : {p.minutos[0], p.minutos[1], p.adicional[0], p.adicional[1]})
        linha += protocolo::Str(valor);
    if (!damas)
        linha += protocolo::Str(p.movimentos);
    linha += protocolo::Str(p.valendo ? 1 : 0);
    // Checkers ends with the room id, the tag after its 'd', so "d7" adds " 7"; chess sends the
    // move limit instead, before the rating flag.
    if (damas)
        linha += QLatin1Char(' ') + tag.mid(1);
    return linha;
}

void XPropor::gravarOpcoes()
{
    plataforma::Configuracoes &cfg = m_cliente.config();
    // The light side's minutes and seconds are the only clock values stored; the dark side is
    // rebuilt from them when the dialog opens.
    cfg.gravar(kSecao, QStringLiteral("Brancas"),
               m_brancas->isChecked() ? QStringLiteral("1") : QStringLiteral("0"));
    cfg.gravar(kSecao, QStringLiteral("BTI"), m_tempo[0]->text());
    cfg.gravar(kSecao, QStringLiteral("BTGM"), m_adicional[0]->text());
    cfg.gravar(kSecao, QStringLiteral("VP"),
               m_rating->isChecked() ? QStringLiteral("1") : QStringLiteral("0"));
    cfg.gravar(kSecao, QStringLiteral("LM"), m_movimentos->text());
}

} // namespace marapa::boardgames
