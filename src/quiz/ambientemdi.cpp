/*
 * Links the quiz rooms to the main window by finding its menus and actions by object name. View
 * options are read from checkable menu items, and each click on one is passed on as opcaoMudou.
 * Other requests trigger a named action or pop up a named menu, passing their argument through the
 * action's data, a Tag or a dynamic property. Any item that is absent, and any action that is
 * disabled, makes the request do nothing.
 */
#include "quiz/ambientemdi.h"

#include "core/transferencias/transferencias.h"
#include "mainwindow/canais.h"
#include "mainwindow/itens.h"
#include "mainwindow/mdi.h"
#include "mainwindow/menuapelido.h"

#include <QAction>
#include <QIcon>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>

namespace marapa::quiz {

namespace {
// Object names of the watched view items; opcoes() reads six of them but not mnu_Baixo.
const char *const kItensDeExibicao[] = {"mnu_Cima",    "mnu_Baixo",       "mnu_AutoAjuste",
                                        "mnu_Fixar",   "mnu_CRegressiva", "mnu_Cronômetro",
                                        "mnu_FotosMsg"};
}

QPixmap AmbienteQuiz::logo() const
{
    return QIcon(QStringLiteral(":/icones/marapa.svg")).pixmap(48, 48);
}

AmbienteMdi::AmbienteMdi(core::Cliente &cliente, janelas::Mdi &mdi,
                         transferencias::Transferencias *transferencias)
    : m_cliente(cliente), m_mdi(mdi), m_transferencias(transferencias)
{
    for (const char *nome : kItensDeExibicao) {
        QAction *acao = m_mdi.item(QString::fromUtf8(nome));
        if (!acao)
            continue;
        // nome points into the static array, so it stays valid for the handler's life.
        connect(acao, &QAction::triggered, this, [this, acao, nome] {
            // The two time options exclude each other; both may be off.
            const QString item = QString::fromUtf8(nome);
            // setChecked() emits no triggered, so one click gives one opcaoMudou.
            if (acao->isChecked() && item == QLatin1String("mnu_CRegressiva"))
                m_mdi.item(QStringLiteral("mnu_Cronômetro"))->setChecked(false);
            else if (acao->isChecked() && item == QLatin1String("mnu_Cronômetro"))
                m_mdi.item(QStringLiteral("mnu_CRegressiva"))->setChecked(false);
            Q_EMIT opcaoMudou(item);
        });
    }
}

bool AmbienteMdi::marcado(const char *item) const
{
    const QAction *acao = m_mdi.item(QString::fromUtf8(item));
    // An absent item reads as unchecked.
    return acao && acao->isChecked();
}

OpcoesExibicao AmbienteMdi::opcoes() const
{
    OpcoesExibicao o;
    o.emCima = marcado("mnu_Cima");
    o.autoAjuste = marcado("mnu_AutoAjuste");
    o.fixar = marcado("mnu_Fixar");
    o.cronometro = marcado("mnu_Cronômetro");
    o.regressiva = marcado("mnu_CRegressiva");
    o.fotos = marcado("mnu_FotosMsg");
    return o;
}

void AmbienteMdi::colorir(int canal, const QColor &cor)
{
    m_mdi.Colorir(canal, cor);
}

void AmbienteMdi::contarJogadores(int canal, int contagem)
{
    m_mdi.canais()->definirJogadores(canal, contagem);
}

QWidget *AmbienteMdi::filhaAtiva() const
{
    return m_mdi.area()->activeSubWindow();
}

void AmbienteMdi::popup(const char *menu, const QPoint &global) const
{
    // Searches every descendant of the main window for a menu of that object name.
    if (QMenu *m = m_mdi.findChild<QMenu *>(QString::fromLatin1(menu)))
        m->popup(global);
}

void AmbienteMdi::menuExibir(const QPoint &global)
{
    popup("mnu_Exibir", global);
}

void AmbienteMdi::menuPergunta(const QPoint &global)
{
    popup("mnu_perg", global);
}

void AmbienteMdi::menuApelido(const QString &apelido, int canal, const QPoint &global)
{
    janelas::MenuApelido *menu = m_mdi.mnu_Apelido();
    auto &config = m_cliente.config();
    // Being a friend decides which of the add and remove items is shown.
    const bool amigo = config.existe(QStringLiteral("Amigos"), apelido);
    menu->item(QStringLiteral("mnu_aAmigos"))->setVisible(!amigo);
    menu->item(QStringLiteral("mnu_rAmigos"))->setVisible(amigo);
    menu->item(QStringLiteral("mnu_Ignorar"))
        ->setChecked(config.ler(QStringLiteral("Ignorar"), apelido) == QLatin1String("1"));
    // Nickname "abc" on channel 3 gives the Tag "abc:3".
    menu->Tag = apelido + QLatin1Char(':') + QString::number(canal);
    // Opens with the private-message item as the active one.
    menu->popup(global, menu->item(QStringLiteral("mnu_Pvt")));
}

void AmbienteMdi::menuRanking(int canal, const QPoint &global)
{
    if (QMenu *m = m_mdi.findChild<QMenu *>(QStringLiteral("mnu_lcRanking"))) {
        // The channel rides on the menu's dynamic property "Tag".
        m->setProperty("Tag", canal);
        m->popup(global);
    }
}

void AmbienteMdi::abrirFicha(const QString &apelido)
{
    QAction *ficha = m_mdi.item(QStringLiteral("abrirFicha"));
    if (ficha && ficha->isEnabled()) {
        // The action's handler reads the nickname from its data.
        ficha->setData(apelido);
        ficha->trigger();
    }
}

void AmbienteMdi::abrirRanking(int canal)
{
    // The rankings module offers it as an action of the main window named "abrirRanking".
    QAction *ranking = m_mdi.findChild<QAction *>(QStringLiteral("abrirRanking"));
    if (ranking && ranking->isEnabled()) {
        ranking->setData(canal);
        ranking->trigger();
    }
}

void AmbienteMdi::mensagemPrivada(const QString &apelido)
{
    janelas::MenuApelido *menu = m_mdi.mnu_Apelido();
    QAction *pvt = menu->item(QStringLiteral("mnu_Pvt"));
    if (pvt && pvt->isEnabled()) {
        // Here the Tag holds only the nickname, with no channel.
        menu->Tag = apelido;
        pvt->trigger();
    }
}

void AmbienteMdi::mostrarInfoConexao()
{
    QAction *status = m_mdi.item(QStringLiteral("mnu_StatusConexao"));
    if (status && status->isEnabled())
        status->trigger();
}

QPixmap AmbienteMdi::foto(const QString &apelido, bool pedir, QObject *alvo)
{
    // The guarded pointer turns null once the transfers object is destroyed; an empty pixmap comes
    // back then.
    return m_transferencias ? m_transferencias->PedirFoto(apelido, pedir, alvo) : QPixmap();
}

void AmbienteMdi::esquecerSala(int canal)
{
    // The room's entry leaves the item list before the room itself is destroyed.
    m_mdi.itens()->removerCanal(canal);
    m_mdi.salas().destruir(canal);
}

bool AmbienteMdi::pedirSom(const QString &nome)
{
    return m_transferencias && m_transferencias->pedirSom(nome, nullptr);
}

} // namespace marapa::quiz
