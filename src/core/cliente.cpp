/*
 * Builds the state that lives for the whole run and makes the connection hand received lines to
 * the dispatcher.
 */
#include "core/cliente.h"

namespace marapa::core {

Cliente::Cliente(const Servicos &servicos, const Pastas &pastas, QObject *parent)
    : QObject(parent), conexao(jogador, servicos.dialogos, servicos.relogio, this),
      despachante(conexao, servicos.dialogos, this), m_servicos(servicos), m_pastas(pastas)
{
    conexao.setDespachar([this] { despachante.ProcessarComandos(); });
}

bool Cliente::oferecerAplicativo(const QString &nome)
{
    // Names compare without case, so "Xadrez" and "xadrez" count once; once 64 names are held,
    // every further name is refused.
    if (nome.isEmpty() || aplicativosOferecidos.size() >= kMaximoAplicativosOferecidos ||
        aplicativosOferecidos.contains(nome, Qt::CaseInsensitive))
        return false;
    aplicativosOferecidos.append(nome);
    return true;
}

} // namespace marapa::core
