/*
 * Builds the main toolbar, storing each button's key and description as dynamic properties on its
 * QAction. A click reaches acionado through actionTriggered, carrying the description. botao finds
 * buttons by key, layout and salvar turn the order and visibility into one text, and personalizar
 * lets the user hide buttons. imagem looks up a desktop theme icon and falls back to the bundled
 * SVG.
 */
#include "mainwindow/botoes.h"

#include "platform/configuracoes.h"

#include <QAction>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFile>
#include <QHash>
#include <QLabel>
#include <QListWidget>
#include <QVBoxLayout>

// The icons live in this static library; their resources must be registered.
static void iniciarIcones()
{
    // Qt's Q_INIT_RESOURCE cannot be used inside a namespace, which is why this wrapper sits at
    // file scope.
    Q_INIT_RESOURCE(icones);
}

namespace marapa::janelas {

namespace {

// adicionar, botao, layout and the click handler read these property names, so a change here must
// hold for all of them.
const char *const kPropriedadeDescricao = "descricao";
const char *const kPropriedadeChave = "chave";

/// Desktop icon-theme names for each toolbar image; our own drawing is the fallback.
struct ImagemBarra
{
    // Matched against the requested name without regard to letter case.
    const char *nome;
    // Name looked up in the desktop icon theme first.
    const char *tema;
    // Base name of the bundled file, used as ":/icones/<arquivo>.svg".
    const char *arquivo;
};

// Each row pairs a toolbar image name with its theme icon and bundled file; imagem stops at the
// first row whose name matches.
const ImagemBarra kImagens[] = {
    {"Conectar", "network-connect", "conectar"},
    {"Desconectar", "network-disconnect", "desconectar"},
    {"Ficha", "x-office-address-book", "ficha"},
    {"Pvt", "mail-message-new", "pvt"},
    {"Canais", "view-list-details", "canais"},
    {"Ranking", "view-statistics", "ranking"},
    {"Amigo", "system-users", "amigo"},
    {"QuiZ", "help-faq", "quiz"},
    {"Arquivo", "folder-documents", "arquivo"},
    {"Equipe", "user-group-properties", "equipe"},
    {"Chat", "user-available", "chat"},
    {"Ajuda", "help-contents", "ajuda"},
    {"Lista", "edit-find-user", "lista"},
    {"lt", "preferences-system", "lt"},
};

} // namespace

void Botoes::registrarIcones()
{
    // The comma expression runs iniciarIcones inside a static initializer, so the resources are
    // registered only once.
    static const bool registrados = (iniciarIcones(), true);
    Q_UNUSED(registrados);
}

QIcon Botoes::imagem(const QString &nome)
{
    registrarIcones();
    for (const ImagemBarra &i : kImagens) {
        // The comparison ignores case, so "quiz" and "QuiZ" find the same row.
        if (nome.compare(QLatin1String(i.nome), Qt::CaseInsensitive) != 0)
            continue;
        const QString proprio = QStringLiteral(":/icones/%1.svg").arg(QLatin1String(i.arquivo));
        // A bundled file that does not exist gives an empty fallback, and fromTheme returns that
        // fallback when the theme lacks the name.
        const QIcon reserva = QFile::exists(proprio) ? QIcon(proprio) : QIcon();
        return QIcon::fromTheme(QLatin1String(i.tema), reserva);
    }
    // An unknown name gives a null icon.
    return {};
}

Botoes::Botoes(QWidget *parent) : QToolBar(parent)
{
    setObjectName(QStringLiteral("botões"));
    setWindowTitle(QStringLiteral("Barra de ferramentas"));
    setMovable(false);
    setIconSize(QSize(24, 24));
    setToolButtonStyle(Qt::ToolButtonIconOnly);
    // Actions with an empty or missing description emit nothing, so only buttons given a
    // description report clicks.
    connect(this, &QToolBar::actionTriggered, this, [this](QAction *acao) {
        const QString descricao = acao->property(kPropriedadeDescricao).toString();
        if (!descricao.isEmpty())
            Q_EMIT acionado(descricao);
    });
}

QAction *Botoes::adicionar(const QString &chave, const QIcon &imagem, const QString &dica,
                           const QString &descricao)
{
    QAction *acao = addAction(imagem, dica);
    // The key is stored both as the object name and as a property; botao and layout read the
    // property.
    acao->setObjectName(chave);
    acao->setToolTip(dica);
    acao->setProperty(kPropriedadeChave, chave);
    acao->setProperty(kPropriedadeDescricao, descricao);
    return acao;
}

QAction *Botoes::botao(const QString &chave) const
{
    // Returns the first action whose key property matches. An action without the property reads as
    // an empty key, so an empty chave can match a separator.
    for (QAction *acao : actions()) {
        if (acao->property(kPropriedadeChave).toString() == chave)
            return acao;
    }
    return nullptr;
}

void Botoes::setFormaConectada(bool conectado)
{
    // value(1) gives the second action, counting separators, or nullptr when there are fewer than
    // two. Changing its description also changes what acionado reports on the next click.
    QAction *acao = actions().value(1);
    if (!acao)
        return;
    const QString nome = conectado ? QStringLiteral("Desconectar") : QStringLiteral("Conectar");
    acao->setProperty(kPropriedadeDescricao, nome);
    acao->setIcon(imagem(nome));
    acao->setText(nome);
    acao->setToolTip(nome);
}

void Botoes::setPressionado(const QString &chave, bool pressionado)
{
    if (QAction *acao = botao(chave)) {
        // The button becomes checkable on first use, so a plain button can be turned into a toggle
        // by this call.
        acao->setCheckable(true);
        acao->setChecked(pressionado);
    }
}

QString Botoes::layout() const
{
    QStringList partes;
    for (QAction *acao : actions()) {
        // Example: keys "a" and "b" with a separator between them and "b" hidden give "a,|,-b".
        if (acao->isSeparator())
            partes << QStringLiteral("|");
        else
            partes << (acao->isVisible() ? QString() : QStringLiteral("-")) +
                          acao->property(kPropriedadeChave).toString();
    }
    return partes.join(QLatin1Char(','));
}

void Botoes::salvar(plataforma::Configuracoes &config) const
{
    // Written under section "BarraDeFerramentas" with key "mdi".
    config.gravar(QStringLiteral("BarraDeFerramentas"), QStringLiteral("mdi"), layout());
}

void Botoes::personalizar()
{
    // The dialog lives on the stack, and the list, buttons and layout are its children, so all are
    // freed when the method returns.
    QDialog dialogo(this);
    dialogo.setWindowTitle(QStringLiteral("Personalizar barra de ferramentas"));
    auto *lista = new QListWidget(&dialogo);
    lista->setAccessibleName(QStringLiteral("Botões"));
    lista->setIconSize(iconSize());
    lista->setMinimumSize(300, 360);
    for (QAction *acao : actions()) {
        if (acao->isSeparator())
            continue;
        auto *item = new QListWidgetItem(acao->icon(), acao->toolTip(), lista);
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
        item->setCheckState(acao->isVisible() ? Qt::Checked : Qt::Unchecked);
        // Each item carries its QAction so the state can be written back after the dialog closes;
        // separators get no item.
        item->setData(Qt::UserRole, QVariant::fromValue(static_cast<QObject *>(acao)));
    }
    auto *botoes = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialogo);
    connect(botoes, &QDialogButtonBox::accepted, &dialogo, &QDialog::accept);
    connect(botoes, &QDialogButtonBox::rejected, &dialogo, &QDialog::reject);
    auto *layout = new QVBoxLayout(&dialogo);
    layout->addWidget(new QLabel(QStringLiteral("Botões mostrados na barra:"), &dialogo));
    layout->addWidget(lista);
    layout->addWidget(botoes);
    // Cancel or closing the dialog leaves every button's visibility as it was; changes apply only
    // on OK.
    if (dialogo.exec() != QDialog::Accepted)
        return;
    for (int i = 0; i < lista->count(); ++i) {
        // qobject_cast yields nullptr if the stored object is not a QAction, and such items are
        // skipped.
        auto *acao = qobject_cast<QAction *>(lista->item(i)->data(Qt::UserRole).value<QObject *>());
        if (acao)
            acao->setVisible(lista->item(i)->checkState() == Qt::Checked);
    }
}

} // namespace marapa::janelas
