#pragma once

#include "core/pastas.h"
#include "platform/lancador.h"

#include <QString>
#include <QStringList>
#include <optional>

namespace marapa::core {

/// A program to start: its path and its argument list.
struct Programa
{
    QString caminho;
    QStringList argumentos;
};

/// How the client finds and starts the programs beside it: the updater, the tools in Extra
/// and the desktop's browser. Files are found without regard to case; nothing goes through
/// a shell. Each function returns nothing when the file is missing or an argument is unsafe.
class Programas
{
public:
    Programas(const Pastas &pastas, plataforma::Lancador &lancador);

    /// The updater fetching a new client version.
    std::optional<Programa> atualizador(const QString &versao, const QString &host) const;
    /// The updater installing the archive tool into destino.
    std::optional<Programa> instaladorDoArquivo(const QString &host, const QString &destino) const;
    /// The performance tool for a player.
    std::optional<Programa> desempenho(const QString &apelido) const;
    /// The game-archive tool.
    std::optional<Programa> arquivoDeJogos() const;
    /// An extra application by its file name.
    std::optional<Programa> extra(const QString &nome) const;

    bool iniciar(const std::optional<Programa> &programa) const;
    bool abrirEndereco(const QString &endereco) const;

    /// A version text the updater may receive: digits, letters, '.', '-' and '_' only.
    static bool versaoSimples(const QString &versao);

private:
    Pastas m_pastas;
    plataforma::Lancador &m_lancador;
};

} // namespace marapa::core
