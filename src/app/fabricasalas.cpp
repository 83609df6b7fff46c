#include "app/fabricasalas.h"

#include "boardgames/canal02.h"
#include "boardgames/canal03.h"
#include "boardgames/comandosxadrez.h"
#include "boardgames/salatabuleiro.h"
#include "boardgames/tabuleiro.h"
#include "mainwindow/mdi.h"
#include "quiz/ambientequiz.h"
#include "quiz/canal01.h"

namespace marapa::app {

namespace {

/// A board room's profile and ranking buttons open the same windows as the quiz rooms'.
boardgames::SalaTabuleiro *ligarFichaERanking(boardgames::SalaTabuleiro *sala,
                                              quiz::AmbienteQuiz &ambiente)
{
    sala->setAbrirPerfil([&ambiente](const QString &apelido) { ambiente.abrirFicha(apelido); });
    sala->setAbrirRanking([&ambiente](int canal) { ambiente.abrirRanking(canal); });
    return sala;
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
            sala->setFormaBatePapo(tipo == 0);
            return sala;
        }
        case 2:
            return ligarFichaERanking(new boardgames::Canal02(cliente), ambiente);
        case 5: {
            auto *sala = new boardgames::Canal03(cliente);
            sala->tabuleiro()->setTamanho(nome.contains(QLatin1String("64")) ? 8 : 10);
            return sala;
        }
        default:
            return nullptr;
        }
    };
}

void registrarComandosJogos(core::Cliente &cliente, janelas::Mdi &mdi)
{
    boardgames::registrarComandosXadrez(
        cliente, [&mdi] { return qobject_cast<boardgames::Canal02 *>(mdi.salas().canal02()); });
}

} // namespace marapa::app
