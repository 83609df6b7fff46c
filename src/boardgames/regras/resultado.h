#pragma once

#include "boardgames/regras/lado.h"

#include <QString>

namespace marapa::regras {

/// The outcome of a game together with the reason for it.
class Resultado
{
public:
    enum class Tipo : quint8
    {
        EmAndamento,
        VitoriaClaras,
        VitoriaEscuras,
        Empate,
    };

    enum class Razao : quint8
    {
        Nenhuma,
        XequeMate,
        Afogamento,           ///< the side to move has no legal move and is not in check
        MaterialInsuficiente, ///< no side can mate any more
        SemLances,            ///< draughts: the side to move has no move and loses
        Desistencia,
        Tempo,
        Desconexao,
        Acordo,
        LanceIlegal,
    };

    Resultado() = default;
    Resultado(Tipo tipo, Razao razao, QString texto = {})
        : m_tipo(tipo), m_razao(razao), m_texto(std::move(texto))
    {
    }

    /// A win for `vencedor` for the given reason.
    static Resultado vitoria(Lado vencedor, Razao razao, QString texto = {});

    Tipo tipo() const { return m_tipo; }
    Razao razao() const { return m_razao; }
    bool terminado() const { return m_tipo != Tipo::EmAndamento; }
    bool empate() const { return m_tipo == Tipo::Empate; }

    /// The text shown to the player: the one given, else the room's message for the reason
    /// ("Empate por impossibilidade de movimentação!", …), else empty.
    QString texto() const;

    bool operator==(const Resultado &outro) const
    {
        return m_tipo == outro.m_tipo && m_razao == outro.m_razao;
    }
    bool operator!=(const Resultado &outro) const { return !(*this == outro); }

private:
    Tipo m_tipo = Tipo::EmAndamento;
    Razao m_razao = Razao::Nenhuma;
    QString m_texto;
};

} // namespace marapa::regras
