#pragma once

#include <QString>
#include <QUrl>

namespace marapa::ranking {

/// A room of the room list as the rankings, profiles and teams list it.
struct SalaListada
{
    int id = 0;
    QString nome;
    int tipo = -1;
};

/// Ranking codes: up to 999 rankings of players (a board room's id: the ratings of its game),
/// 1000 to 1999 rankings of teams, from 2000 up a board room's game this month.
namespace Codigo {
constexpr int Geral = 0;
constexpr int Mensal = 999;
constexpr int Diario = 998;
constexpr int Campeoes = 997;
constexpr int Equipes = 1000;
constexpr int EquipesMensal = 1998;
constexpr int EquipesTitulos = 1999;
constexpr int MensalTabuleiro = 2000;
} // namespace Codigo

inline bool rankingDeEquipes(int codigo)
{
    return codigo >= Codigo::Equipes && codigo < Codigo::MensalTabuleiro;
}

/// Chess (2) and checkers (5) rooms rank their game's ratings.
inline bool salaDeTabuleiro(int tipo)
{
    return tipo == 2 || tipo == 5;
}

/// The room a ranking code is about; 0 for the rankings of every room.
int salaDoRanking(int codigo);

/// The request line for the ranking positions de … ate: "R 999 21 31", "eRank 0 1 10".
QString pedidoDeRanking(int codigo, qint64 de, qint64 ate);
/// The window caption of a ranking; `sala` is the room of a room's ranking.
QString tituloDoRanking(int codigo, const SalaListada &sala);
/// The code an "R" or "eR" line answers ("eR 999" belongs to 1999); -1 for other tokens.
int codigoDaLinha(const QString &token, const QString &codigoServidor);

/// "3 pontos", "1 ponto": the number as given, the word in plural above 1.
QString contagem(const QString &numero, const QString &palavra);
/// "2ª posição no ranking, com 150 pontos" (titles for the champions' rankings).
QString linhaDoRanking(const QString &posicao, const QString &pontos, bool titulos);

/// A home page from another player as one web address: http and https stay, anything else
/// gets "https://" in front. Empty when nothing usable is left.
QUrl enderecoDePagina(const QString &texto);
/// An e-mail address as one mailto address; empty when it is not one plain address.
QUrl enderecoDeEmail(const QString &texto);

/// Nicknames and team names never hold character 32: a blank becomes character 160.
QString semEspacos(QString nome);

/// The id at the end of a list entry (name, 50 blanks, id); 0 when there is none.
int idDaEntrada(const QString &entrada);
/// A list entry that carries a hidden id: the name, 50 blanks and the id.
QString entradaComId(const QString &nome, int id);

} // namespace marapa::ranking
