/*
 * Keeps the table of extra programs as a vector of entries, each holding a name, its subscribed
 * tokens and a queue of lines waiting for it. compartilhar creates entries and adds tokens.
 * entregar, avisarTodos and entregarOperador queue lines through acrescentar, which caps each
 * queue. ler drains a queue oldest first. Every lookup goes through achar, a linear search in
 * table order, so the first matching entry always wins.
 */
#include "extension/tabelacompartilhamento.h"

#include <algorithm>

namespace marapa::extensao {

TabelaCompartilhamento::Entrada *TabelaCompartilhamento::achar(const QString &objeto,
                                                               Qt::CaseSensitivity caixa)
{
    // Returns a pointer into m_entradas. A later push_back or erase can move the entries, so
    // callers use the pointer at once and do not keep it.
    const auto it = std::find_if(m_entradas.begin(), m_entradas.end(), [&](const Entrada &e) {
        return e.objeto.compare(objeto, caixa) == 0;
    });
    return it == m_entradas.end() ? nullptr : &*it;
}

const TabelaCompartilhamento::Entrada *TabelaCompartilhamento::achar(const QString &objeto) const
{
    // The const overload reuses the mutable search with the default case-sensitive comparison; the
    // search only reads, so removing const here changes nothing.
    return const_cast<TabelaCompartilhamento *>(this)->achar(objeto);
}

void TabelaCompartilhamento::acrescentar(Entrada &entrada, const QString &linha)
{
    // The oldest line is dropped before the new one is added, so the size never passes
    // kMaximoPendentes: at 10000 lines the front goes and the count stays at 10000.
    if (static_cast<int>(entrada.pendentes.size()) >= kMaximoPendentes)
        entrada.pendentes.pop_front();
    entrada.pendentes.push_back(linha);
}

bool TabelaCompartilhamento::compartilhar(const QString &objeto, const QString &comando)
{
    if (!m_ativa)
        return false;
    Entrada *entrada = achar(objeto);
    if (!entrada) {
        if (entradas() >= kMaximoEntradas)
            return false;
        // A new entry starts with no tokens and no lines; the limit test above keeps the table at
        // kMaximoEntradas or fewer.
        m_entradas.push_back(Entrada{objeto, {}, {}});
        entrada = &m_entradas.back();
    }
    // A repeated token would change nothing but the size of the list.
    if (entrada->comandos.contains(comando))
        return true;
    // This test only refuses an existing entry, since a new one has no tokens yet; the entry
    // created above stays even when the call returns false here.
    if (entrada->comandos.size() >= kMaximoComandos)
        return false;
    entrada->comandos.append(comando);
    return true;
}

void TabelaCompartilhamento::descompartilhar(const QString &objeto)
{
    // Erase-remove drops every entry whose name matches exactly (case-sensitive), together with
    // its tokens and queued lines.
    m_entradas.erase(std::remove_if(m_entradas.begin(), m_entradas.end(),
                                    [&](const Entrada &e) { return e.objeto == objeto; }),
                     m_entradas.end());
}

std::optional<QString> TabelaCompartilhamento::ler(const QString &objeto)
{
    Entrada *entrada = achar(objeto);
    if (!entrada)
        return std::nullopt;
    // An empty string means the entry exists with nothing queued, which callers can tell apart
    // from nullopt for an unknown entry.
    if (entrada->pendentes.empty())
        return QString();
    QString linha = std::move(entrada->pendentes.front());
    entrada->pendentes.pop_front();
    return linha;
}

bool TabelaCompartilhamento::entregar(const QString &token, const QString &linha)
{
    // Entries are tried in table order, and only the first one subscribed to the token receives
    // the line, even when others subscribed too.
    for (Entrada &entrada : m_entradas) {
        if (entrada.comandos.contains(token)) {
            acrescentar(entrada, linha);
            return true;
        }
    }
    return false;
}

void TabelaCompartilhamento::avisarTodos(const QString &aviso)
{
    for (Entrada &entrada : m_entradas)
        acrescentar(entrada, aviso);
}

bool TabelaCompartilhamento::entregarOperador(const QString &linha)
{
    // This is the only lookup that ignores letter case, so "operador" and "OPERADOR" both match.
    Entrada *operador = achar(QStringLiteral("Operador"), Qt::CaseInsensitive);
    if (!operador)
        return false;
    acrescentar(*operador, linha);
    return true;
}

void TabelaCompartilhamento::registrar(const QString &apelido)
{
    m_apelido = apelido;
    // The nickname is stored before the notice is queued, so a program reading the notice can
    // already get it through apelidoRegistrado.
    avisarTodos(QStringLiteral("registrar"));
}

int TabelaCompartilhamento::pendentes(const QString &objeto) const
{
    const Entrada *entrada = achar(objeto);
    return entrada ? static_cast<int>(entrada->pendentes.size()) : 0;
}

} // namespace marapa::extensao
