/*
 * Parses the line-oriented server configuration into room, quiz, arena, operator and ban-text
 * definitions. It loads the file from a data folder, writing a default file first when none
 * exists. ler handles each directive on its own and stops at the first bad line, reporting its
 * number. It then checks cross-references: every quiz must name a room of type 1 or 4 by its
 * 1-based position, at most once. Every arena must name a room that has a quiz line.
 */
#include "configuracao.h"

#include "core/protocolo/argumentos.h"
#include "core/protocolo/numeros.h"
#include "nomes.h"

#include <QDir>
#include <QFile>

namespace marapa::servidor {

using protocolo::Argumentos;
using protocolo::tokenDe;

QString Configuracao::textoPadrao()
{
    // On first load this text is written to disk and then parsed by ler, so it has to pass every
    // check there.
    return QStringLiteral(
        "# Marapa local server configuration.\n"
        "# sala TYPE [ICON] :NAME  (ids follow the order of these lines, from 1)\n"
        "# Types: -1 hidden placeholder, 0 chat, 1 quiz, 2 chess, 4 quiz of the second kind,\n"
        "# 5 checkers.\n"
        "sala 0 :Bate-papo\n"
        "sala 1 :Quiz Geral\n"
        "sala 1 :Quiz de Ciências\n"
        "sala 1 :Quiz de História\n"
        "sala 4 :Quiz Relâmpago\n"
        "sala 2 :Xadrez\n"
        "sala 5 :Damas (64 casas)\n"
        "sala 5 :Damas (100 casas)\n"
        "sala 1 :Quiz de Geografia\n"
        "sala 1 :Quiz de Música\n"
        "sala 1 :Quiz de Cinema\n"
        "sala 1 :Quiz de Esportes\n"
        "\n"
        "# quiz ID LIMIT VALUE FILE :THEME  (seconds per question, points per right answer,\n"
        "# a file in perguntas/ with one \"question|answer|other accepted answer\" per line)\n"
        "quiz 2 30 10 geral.txt :Conhecimentos gerais\n"
        "quiz 3 30 10 ciencias.txt :Ciências e natureza\n"
        "quiz 4 30 10 historia.txt :História do Brasil e do mundo\n"
        "quiz 5 15 5 relampago.txt :Perguntas rápidas de todos os assuntos\n"
        "quiz 9 30 10 geografia.txt :Geografia do Brasil e do mundo\n"
        "quiz 10 30 10 musica.txt :Música brasileira e internacional\n"
        "quiz 11 30 10 cinema.txt :Cinema e televisão\n"
        "quiz 12 30 10 esportes.txt :Esportes\n"
        "\n"
        "# arena ID HEATS QUESTIONS PRIZE  (a quiz room that runs arenas: HEATS heats of\n"
        "# QUESTIONS questions; the player with most right answers wins PRIZE points)\n"
        "arena 2 3 5 30\n"
        "\n"
        "# operador NICKNAME  (operator rights; nicknames compared without regard to case)\n"
        "operador admin\n"
        "\n"
        "banimento :Você foi banido deste servidor.\n");
}

std::optional<Configuracao> Configuracao::ler(const QString &texto, QString *erro)
{
    Configuracao c;
    int numero = 0;
    // The count includes blank and comment lines, so the numbers in error messages match the file.
    for (const QString &bruta : texto.split(QLatin1Char('\n'))) {
        ++numero;
        const QString linha = bruta.trimmed();
        if (linha.isEmpty() || linha.startsWith(QLatin1Char('#')))
            continue;
        // In "sala 0 :Bate-papo", a.quantidade() is 2, a[1] is "0" and a[2] is the name, which is
        // the last argument.
        const QString token = tokenDe(linha);
        const Argumentos a(linha);
        // Prefixes the reason with the line number and returns nullopt, so each branch can simply
        // return it.
        const auto falha = [&](const QString &motivo) {
            *erro = QStringLiteral("linha %1: %2").arg(numero).arg(motivo);
            return std::nullopt;
        };
        if (token == QLatin1String("sala")) {
            if (a.quantidade() < 2 || a.quantidade() > 3)
                return falha(QStringLiteral("esperado: sala TIPO [ÍCONE] :NOME"));
            DefinicaoSala s;
            s.tipo = static_cast<int>(protocolo::Val(a[1]));
            s.icone = a.quantidade() == 3 ? a[2] : QString();
            // The name is always the last argument: a[3] when an icon is given, a[2] otherwise.
            s.nome = a[a.quantidade()];
            // Room types run from -1 to 99; an icon, when present, must pass componenteSimples.
            if (s.tipo < -1 || s.tipo > 99 || (!s.icone.isEmpty() && !componenteSimples(s.icone)))
                return falha(QStringLiteral("sala inválida"));
            c.salas.append(s);
        } else if (token == QLatin1String("quiz")) {
            DefinicaoQuiz q;
            // The fields are read before the argument count is checked; the room id itself is only
            // checked later, against the finished room list.
            q.sala = static_cast<int>(protocolo::Val(a[1]));
            q.limite = static_cast<int>(protocolo::Val(a[2]));
            q.valor = static_cast<int>(protocolo::Val(a[3]));
            q.arquivo = a[4];
            q.tema = a[5];
            // Accepts exactly five arguments, a limit of 1 to 3600 seconds and 1 to 1000 points
            // per answer.
            if (a.quantidade() != 5 || q.limite < 1 || q.limite > 3600 || q.valor < 1 ||
                q.valor > 1000 || !componenteSimples(q.arquivo))
                return falha(QStringLiteral("esperado: quiz ID LIMITE VALOR ARQUIVO :TEMA"));
            c.quizzes.append(q);
        } else if (token == QLatin1String("arena")) {
            const auto n = [&a](int i) { return static_cast<int>(protocolo::Val(a[i])); };
            const DefinicaoArena d{n(1), n(2), n(3), n(4)};
            // Heats and questions each run from 1 to 100; the prize may be 0, up to 100000.
            if (a.quantidade() != 4 || d.rodadas < 1 || d.rodadas > 100 || d.perguntas < 1 ||
                d.perguntas > 100 || d.premio < 0 || d.premio > 100000)
                return falha(QStringLiteral("esperado: arena ID ETAPAS PERGUNTAS PRÊMIO"));
            c.arenas.append(d);
        } else if (token == QLatin1String("operador") && a.quantidade() == 1) {
            c.operadores.append(chaveDe(a[1]));
        } else if (token == QLatin1String("banimento") && a.quantidade() == 1) {
            // A later banimento line replaces an earlier one.
            c.textoBanimento = a[1];
        } else {
            return falha(QStringLiteral("diretiva desconhecida"));
        }
    }
    if (c.salas.isEmpty()) {
        *erro = QStringLiteral("nenhuma sala configurada");
        return std::nullopt;
    }
    QList<int> comQuiz;
    for (const DefinicaoQuiz &q : c.quizzes) {
        // A room id is a 1-based position in the room list; an id outside the list counts as type
        // -1 and fails. In the default text, "quiz 2" names the second sala line, Quiz Geral, of
        // type 1.
        const int tipo = q.sala >= 1 && q.sala <= c.salas.size() ? c.salas[q.sala - 1].tipo : -1;
        if ((tipo != 1 && tipo != 4) || comQuiz.contains(q.sala)) {
            *erro = QStringLiteral("quiz %1: não é sala de quiz, ou foi configurada duas vezes")
                        .arg(q.sala);
            return std::nullopt;
        }
        comQuiz.append(q.sala);
    }
    for (const DefinicaoArena &d : c.arenas) {
        // Requiring a quiz line also guarantees that the arena's room is of quiz type.
        if (!comQuiz.contains(d.sala)) {
            *erro = QStringLiteral("arena %1: a sala não tem linha quiz").arg(d.sala);
            return std::nullopt;
        }
    }
    return c;
}

std::optional<Configuracao> Configuracao::carregar(const QString &pasta, QString *erro)
{
    QDir dir(pasta);
    // mkpath on "." creates the data folder itself along with any missing parents.
    if (!dir.mkpath(QStringLiteral("."))) {
        *erro = QStringLiteral("não foi possível criar a pasta de dados ") + pasta;
        return std::nullopt;
    }
    // The results here go unchecked; only the main folder must exist for loading to go on.
    for (const char *sub : {"banners", "imagens", "sons", "extras"})
        dir.mkpath(QString::fromLatin1(sub));
    QFile arquivo(dir.filePath(nomeArquivo()));
    // A missing file is written with the default text, then reopened for reading just like an
    // existing one.
    if (!arquivo.exists()) {
        if (!arquivo.open(QIODevice::WriteOnly) || arquivo.write(textoPadrao().toUtf8()) < 0) {
            *erro = QStringLiteral("não foi possível gravar ") + arquivo.fileName();
            return std::nullopt;
        }
        arquivo.close();
    }
    if (!arquivo.open(QIODevice::ReadOnly)) {
        *erro = QStringLiteral("não foi possível ler ") + arquivo.fileName();
        return std::nullopt;
    }
    QString e;
    auto c = ler(QString::fromUtf8(arquivo.readAll()), &e);
    // ler's error gets the file path as a prefix, so the message names both the file and the line.
    if (!c)
        *erro = arquivo.fileName() + QStringLiteral(": ") + e;
    return c;
}

} // namespace marapa::servidor
