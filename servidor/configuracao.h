#pragma once

#include <QString>
#include <QStringList>
#include <optional>

namespace marapa::servidor {

/// One room as the configuration file describes it; its id is its place in the file (from 1).
struct DefinicaoSala
{
    int tipo = 0;
    QString icone; ///< icon image name, or empty for the client's stock icon
    QString nome;
};

/// A quiz room's game: which room, seconds per question, points per right answer, the
/// question file (in the data folder's "perguntas") and the theme shown in the room's
/// information.
struct DefinicaoQuiz
{
    int sala = 0;
    int limite = 30;
    int valor = 10;
    QString arquivo;
    QString tema;
};

/// An arena in a quiz room: heats, questions per heat, the winner's prize in points.
struct DefinicaoArena
{
    int sala = 0;
    int rodadas = 0;
    int perguntas = 0;
    int premio = 0;
};

/// The server configuration file "servidor.conf" in the data folder (UTF-8, one directive
/// per line, split like a protocol line; "#" starts a comment line):
///
///     sala TYPE [ICON] :NAME     a room (ids follow the order of the lines, from 1)
///     quiz ID LIMIT VALUE FILE :THEME
///                                the questions of quiz room ID (type 1 or 4)
///     arena ID HEATS QUESTIONS PRIZE
///                                quiz room ID runs arenas
///     operador NICKNAME          a nickname with operator rights
///     banimento :TEXT            the login refusal shown to a banned player
class Configuracao
{
public:
    QList<DefinicaoSala> salas;
    QList<DefinicaoQuiz> quizzes;
    QList<DefinicaoArena> arenas;
    QStringList operadores; ///< nickname keys
    QString textoBanimento;

    static QString nomeArquivo() { return QStringLiteral("servidor.conf"); }
    /// The file written on first start.
    static QString textoPadrao();
    /// Parses a configuration text; nothing with `erro` filled on a bad line.
    static std::optional<Configuracao> ler(const QString &texto, QString *erro);
    /// Loads the file from the folder, creating the folder, the default file and the folders
    /// of served files when they are missing.
    static std::optional<Configuracao> carregar(const QString &pasta, QString *erro);
};

} // namespace marapa::servidor
