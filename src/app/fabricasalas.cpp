/*
 * Builds the factory the room registry uses to make a window for each room type, and registers the
 * chess and checkers command handlers with ways to find their rooms. The factory creates quiz
 * rooms and board rooms. A board room's player list and panel callbacks are routed to the quiz
 * environment, so they open the same menus, messages, profiles and rankings. The lambdas keep
 * references to the client, environment, keyboard and Mdi, so these must outlive the factory and
 * the handlers.
 */
#include "app/fabricasalas.h"

#include "boardgames/canal02.h"
#include "boardgames/canal03.h"
#include "boardgames/comandosdamas.h"
#include "boardgames/comandosxadrez.h"
#include "boardgames/tabuleiro.h"
#include "mainwindow/mdi.h"
#include "mainwindow/selecaojogadores.h"
#include "quiz/ambientequiz.h"
#include "quiz/canal01.h"

namespace marapa::app {

namespace {

/// The players list of a board room opens what the quiz rooms open: the main window's
/// nickname menu for this room, and a private message on a double click.
void ligarJogadores(janelas::SalaLista *sala, quiz::AmbienteQuiz &ambiente)
{
    // The room is the connections' context object, so they are dropped when the room window is
    // destroyed.
    QObject::connect(sala->selecao(), &janelas::SelecaoJogadores::menuApelido, sala,
                     [sala, &ambiente](const QString &apelido, const QPoint &onde) {
                         ambiente.menuApelido(apelido, sala->canal(), onde);
                     });
    QObject::connect(sala->selecao(), &janelas::SelecaoJogadores::duploClique, sala,
                     [&ambiente](const QString &apelido) { ambiente.mensagemPrivada(apelido); });
}

/// A board room's players list and the windows its game panel and cards open.
void ligarSalaDeJogo(boardgames::SalaTabuleiro *sala, quiz::AmbienteQuiz &ambiente)
{
    ligarJogadores(sala, ambiente);
    sala->setAbrirMensagem(
        [&ambiente](const QString &apelido) { ambiente.mensagemPrivada(apelido); });
    sala->setAbrirPerfil([&ambiente](const QString &apelido) { ambiente.abrirFicha(apelido); });
    sala->setAbrirRanking([&ambiente](int canal) { ambiente.abrirRanking(canal); });
}

} // namespace

janelas::RegistroSalas::Fabrica fabricaDeSalas(core::Cliente &cliente, quiz::AmbienteQuiz &ambiente,
                                               plataforma::Teclado &teclado)
{
    return [&cliente, &ambiente, &teclado](int tipo, const QString &nome) -> janelas::JanelaSala * {
        switch (tipo) {
        case 0:
        case 1:
        case 4: {
            auto *sala = new quiz::Canal01(cliente, ambiente, teclado);
            // Types 0, 1 and 4 share the quiz window, and only type 0 gets the chat form.
            sala->setFormaBatePapo(tipo == 0);
            return sala;
        }
        case 2: {
            auto *sala = new boardgames::Canal02(cliente);
            ligarSalaDeJogo(sala, ambiente);
            return sala;
        }
        case 5: {
            // The second argument is 8 when the room name contains "64", otherwise 10.
            auto *sala =
                new boardgames::Canal03(cliente, nome.contains(QLatin1String("64")) ? 8 : 10);
            ligarSalaDeJogo(sala, ambiente);
            return sala;
        }
        // Type 3 and any other unlisted number get no window.
        default:
            return nullptr;
        }
    };
}

void registrarComandosJogos(core::Cliente &cliente, janelas::Mdi &mdi)
{
    boardgames::registrarComandosXadrez(
        cliente, [&mdi] { return qobject_cast<boardgames::Canal02 *>(mdi.salas().canal02()); });
    // The rooms are looked up at each command rather than once, so rooms opened later are found.
    // Every channel from 1 to nSalas is scanned, and the list may be empty.
    boardgames::registrarComandosDamas(cliente, [&mdi] {
        QList<boardgames::Canal03 *> salas;
        for (int canal = 1; canal <= mdi.salas().nSalas(); ++canal)
            if (auto *sala = qobject_cast<boardgames::Canal03 *>(mdi.salas().janela(canal)))
                salas.append(sala);
        return salas;
    });
}

} // namespace marapa::app
