/*
 * Builds the client's shared core. Members are built in declaration order, so the transfers, login
 * and main window exist before the quiz environment and the command registrations that use them.
 * ligarAoPrograma is a separate, later step that gives them a way to end the program and to log in
 * again.
 */
#include "app/montagem.h"

#include "app/fabricasalas.h"
#include "core/cliente.h"
#include "core/comandossessao.h"
#include "quiz/comandosquiz.h"

namespace marapa::app {

MontagemCliente::MontagemCliente(core::Cliente &cliente)
    : cliente(cliente), transferencias(cliente), login(cliente), mdi(cliente, login),
      ambienteQuiz(cliente, mdi, &transferencias)
{
    mdi.setTransferencias(&transferencias);
    // The room factory takes the quiz environment and the keyboard, both already built at this
    // point.
    mdi.setFabricaSalas(fabricaDeSalas(cliente, ambienteQuiz, teclado));
    quiz::registrarComandosQuiz(cliente, mdi.salas(), ambienteQuiz);
    core::registrarComandosSessao(cliente, mdi);
    registrarComandosJogos(cliente, mdi);
}

void MontagemCliente::ligarAoPrograma(const std::function<void()> &encerrar)
{
    login.setEncerrar(encerrar);
    cliente.conexao.setIdentificar([this](const QString &apelido, const QString &senha) {
        return login.Identificar(apelido, senha);
    });
    mdi.setEncerrar(encerrar);
}

} // namespace marapa::app
