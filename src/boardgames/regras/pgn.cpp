/*
 * Writes and reads chess games in PGN with English piece letters. san builds each move's text from
 * the position before it, and exportar writes tag pairs and numbered moves wrapped at 80
 * characters. importar reads the tags, sets up a FEN start when SetUp is "1", and replays each
 * word by comparing it with the san of every legal move. Squares are indexed column + 8 * row from
 * a1.
 */
#include "boardgames/regras/pgn.h"

#include "boardgames/regras/casa.h"

#include <QRegularExpression>

namespace marapa::regras::pgn {

namespace {

QString letraInglesa(TipoPeca tipo)
{
    switch (tipo) {
    case TipoPeca::Rei:
        return QStringLiteral("K");
    case TipoPeca::Dama:
        return QStringLiteral("Q");
    case TipoPeca::Torre:
        return QStringLiteral("R");
    case TipoPeca::Bispo:
        return QStringLiteral("B");
    case TipoPeca::Cavalo:
        return QStringLiteral("N");
    default:
        return {};
    }
}

QChar coluna(int casa)
{
    // For example, index 12 gives column "e" (12 % 8 = 4), and fileira gives "2" (12 / 8 = 1).
    return QLatin1Char(char('a' + casa % 8));
}

QChar fileira(int casa)
{
    return QLatin1Char(char('1' + casa / 8));
}

QString nome(int casa)
{
    return QString(coluna(casa)) + fileira(casa);
}

/// What other pieces of the same kind that reach the same square force the move to name.
QString desambiguacao(const PosicaoXadrez &antes, const LanceXadrez &lance)
{
    ListaLancesXadrez lista;
    antes.gerarLances(lista);
    const quint8 peca = antes.peca(lance.origem);
    bool outro = false, mesmaColuna = false, mesmaFileira = false;
    for (const LanceXadrez &m : lista) {
        if (m.destino != lance.destino || m.origem == lance.origem || antes.peca(m.origem) != peca)
            continue;
        outro = true;
        mesmaColuna = mesmaColuna || m.origem % 8 == lance.origem % 8;
        mesmaFileira = mesmaFileira || m.origem / 8 == lance.origem / 8;
    }
    if (!outro)
        return {};
    // The column is preferred. The rank is used when the column is shared, and the full square
    // when both are shared: rooks on a1 and a5 reaching a3 give "R1a3".
    if (!mesmaColuna)
        return QString(coluna(lance.origem));
    if (!mesmaFileira)
        return QString(fileira(lance.origem));
    return nome(lance.origem);
}

QString limpo(QString token)
{
    // Trailing check, mate and annotation marks are stripped, so "Nf3+" and "Nf3!" both compare as
    // "Nf3".
    static const QRegularExpression enfeites(QStringLiteral("[+#!?]+$"));
    return token.remove(enfeites);
}

} // namespace

QString san(const PosicaoXadrez &antes, const LanceXadrez &lance)
{
    QString texto;
    if (lance.roque()) {
        texto =
            lance.tipo == LanceXadrez::RoqueMenor ? QStringLiteral("O-O") : QStringLiteral("O-O-O");
    } else {
        const TipoPeca tipo = pecaxadrez::tipo(antes.peca(lance.origem));
        // En passant lands on an empty square, so it is counted as a capture by its move type.
        const bool captura = antes.peca(lance.destino) != 0 || lance.tipo == LanceXadrez::EnPassant;
        if (tipo == TipoPeca::Peao) {
            if (captura)
                texto += coluna(lance.origem) + QStringLiteral("x");
            texto += nome(lance.destino);
            if (lance.promocao != TipoPeca::Nenhum)
                texto += QLatin1Char('=') + letraInglesa(lance.promocao);
        } else {
            texto += letraInglesa(tipo) + desambiguacao(antes, lance);
            if (captura)
                texto += QLatin1Char('x');
            texto += nome(lance.destino);
        }
    }
    // The move is played on a copy to choose between "#", when the result after it is checkmate,
    // and "+".
    PosicaoXadrez depois = antes;
    depois.fazer(lance);
    if (depois.emXeque())
        texto += depois.resultado().razao() == Resultado::Razao::XequeMate ? QLatin1Char('#')
                                                                           : QLatin1Char('+');
    return texto;
}

QString exportar(const Cabecalho &c, const PosicaoXadrez &inicio,
                 const QVector<LanceXadrez> &lances)
{
    const auto tag = [](const QString &nome, QString valor) {
        valor.replace(QLatin1Char('\\'), QStringLiteral("\\\\"));
        valor.replace(QLatin1Char('"'), QStringLiteral("\\\""));
        return QStringLiteral("[%1 \"%2\"]\n").arg(nome, valor);
    };
    QString texto = tag(QStringLiteral("Event"), c.evento) + tag(QStringLiteral("Site"), c.local) +
                    tag(QStringLiteral("Date"), c.data) + tag(QStringLiteral("Round"), c.rodada) +
                    tag(QStringLiteral("White"), c.brancas) +
                    tag(QStringLiteral("Black"), c.pretas) +
                    tag(QStringLiteral("Result"), c.resultado);
    if (!c.controle.isEmpty())
        texto += tag(QStringLiteral("TimeControl"), c.controle);
    // importar reads the FEN tag only when SetUp is "1".
    if (!(inicio == PosicaoXadrez::inicial())) {
        texto += tag(QStringLiteral("SetUp"), QStringLiteral("1"));
        texto += tag(QStringLiteral("FEN"), inicio.fen());
    }
    texto += QLatin1Char('\n');

    QStringList palavras;
    PosicaoXadrez posicao = inicio;
    int numero = 1;
    for (int i = 0; i < lances.size(); ++i) {
        if (posicao.vez() == Lado::Claro)
            palavras << QString::number(numero) + QLatin1Char('.');
        else if (i == 0)
            palavras << QString::number(numero) + QStringLiteral("...");
        palavras << san(posicao, lances[i]);
        if (posicao.vez() == Lado::Escuro)
            ++numero;
        posicao.fazer(lances[i]);
    }
    palavras << c.resultado;
    QString linha;
    for (const QString &p : std::as_const(palavras)) {
        // A word starts a new line when adding it with a space would pass 80 characters.
        if (!linha.isEmpty() && linha.size() + 1 + p.size() > 80) {
            texto += linha + QLatin1Char('\n');
            linha.clear();
        }
        linha += (linha.isEmpty() ? QString() : QStringLiteral(" ")) + p;
    }
    return texto + linha + QLatin1Char('\n');
}

std::optional<Partida> importar(const QString &texto)
{
    Partida partida;
    static const QRegularExpression tagRe(
        QStringLiteral("^\\[(\\w+)\\s+\"((?:[^\"\\\\]|\\\\.)*)\"\\]\\s*$"));
    QString movimentos;
    for (const QString &linha : texto.split(QLatin1Char('\n'))) {
        // Tags are matched on trimmed lines. Every other line goes into the move text, joined by
        // spaces.
        const auto m = tagRe.match(linha.trimmed());
        if (m.hasMatch()) {
            QString valor = m.captured(2);
            valor.replace(QStringLiteral("\\\""), QStringLiteral("\""))
                .replace(QStringLiteral("\\\\"), QStringLiteral("\\"));
            partida.tags.insert(m.captured(1), valor);
        } else {
            movimentos += linha + QLatin1Char(' ');
        }
    }
    PosicaoXadrez posicao = PosicaoXadrez::inicial();
    // Without SetUp "1", any FEN tag is ignored and the game starts from the standard position.
    if (partida.tags.value(QStringLiteral("SetUp")) == QLatin1String("1") &&
        !posicao.definirFen(partida.tags.value(QStringLiteral("FEN"))))
        return std::nullopt;
    static const QRegularExpression comentarios(QStringLiteral("\\{[^}]*\\}|;[^\\n]*"));
    movimentos.remove(comentarios);
    static const QRegularExpression numeroLance(QStringLiteral("^\\d+\\.+$|^\\d+\\.+"));
    static const QRegularExpression resultados(QStringLiteral("^(1-0|0-1|1/2-1/2|\\*)$"));
    for (QString palavra : movimentos.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        // A leading move number with its dots is cut off: "12.e4" becomes "e4", and a bare "12."
        // becomes empty and is skipped.
        palavra.remove(numeroLance);
        if (palavra.isEmpty() || resultados.match(palavra).hasMatch())
            continue;
        const QString procurado = limpo(palavra);
        LanceXadrez achado;
        bool encontrado = false;
        // Both texts are compared without trailing marks, and the first match is taken. A word is
        // therefore accepted only in the form san writes.
        for (const LanceXadrez &l : posicao.lancesLegais()) {
            if (limpo(san(posicao, l)) == procurado) {
                achado = l;
                encontrado = true;
                break;
            }
        }
        // A word that matches no legal move rejects the whole game.
        if (!encontrado)
            return std::nullopt;
        partida.lances.append(achado);
        posicao.fazer(achado);
    }
    partida.final = posicao;
    return partida;
}

} // namespace marapa::regras::pgn
