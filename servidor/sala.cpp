/*
 * Delivers a line or a block of bytes to every member of a room, skipping one optional session.
 * Text is encoded and given its newline before going out, and chat uses each member's droppable
 * send.
 */
#include "sala.h"

#include "core/protocolo/codificacao.h"
#include "sessao.h"

namespace marapa::servidor {

Sala::Sala(int id, const DefinicaoSala &definicao)
    : m_id(id), m_definicao(definicao), m_comportamento(ComportamentoSala::para(definicao.tipo))
{
}

void Sala::difundir(const QString &linha, const Sessao *exceto) const
{
    // Encoded once here, so every member gets the same bytes without re-encoding per member.
    QByteArray bytes = protocolo::codificar(linha);
    bytes.append('\n');
    difundirBytes(bytes, exceto);
}

void Sala::difundirBytes(const QByteArray &bytes, const Sessao *exceto) const
{
    for (Sessao *s : m_membros) {
        if (s != exceto)
            s->enviarBytes(bytes);
    }
}

void Sala::difundirConversa(const QByteArray &bytes, const Sessao *exceto) const
{
    for (Sessao *s : m_membros) {
        if (s != exceto)
            s->enviarDispensavel(bytes);
    }
}

} // namespace marapa::servidor
