#pragma once

#include "config/versao.h"

#include <QDateTime>
#include <QString>
#include <optional>

namespace marapa::plataforma {
class Configuracoes;
}

namespace marapa::config {

/// The record of the player's acceptance of the terms, kept in the settings under `Termos`:
/// `Concordancia` holds "marapa dd/mm/yyyy hh:mm:ss" in the letter-coded encoding under a key
/// built from the version, and `Versao` the version in plain text.
///
/// The letter decoding of the quiz questions drops a block's second character when it equals
/// the key character, so the record is checked with a decoding that keeps both characters of
/// every block; a key of another version can still decode to a plausible date, hence `Versao`.
class RegistroTermos
{
public:
    /// The key the record is encoded with: a fixed word, then " major minor revision".
    static QString chave(const Versao &versao);
    /// The encoded record of an acceptance at `quando`.
    static QString gerar(const QDateTime &quando, const Versao &versao);
    /// True when `registro` is a record `gerar` wrote for `versao` and `versaoGravada` names
    /// the same version.
    static bool valido(const QString &registro, const QString &versaoGravada, const Versao &versao);
    /// Decodes six-letter groups into exactly two characters each; nothing when a group does
    /// not stand for two bytes.
    static std::optional<QString> decodificarInteiro(const QString &letras, const QString &chave);

    /// Stores an acceptance now.
    static void gravar(plataforma::Configuracoes &config, const QDateTime &quando,
                       const Versao &versao = versaoAtual());
    /// True when the settings hold an acceptance of this version.
    static bool aceito(const plataforma::Configuracoes &config,
                       const Versao &versao = versaoAtual());
};

} // namespace marapa::config
