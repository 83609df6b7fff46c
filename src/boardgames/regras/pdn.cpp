/*
 * Writes and reads draughts games as text. Squares are draughts numbers on 10x10 and chess names
 * on 8x8, and a move joins its squares with "-" or "x". importar separates tag lines from the move
 * text and takes the board size and start from the GameType and FEN tags. It then matches each
 * word against the legal moves of the current position and fails on a word that names none of them
 * or more than one.
 */
#include "boardgames/regras/pdn.h"

#include "boardgames/regras/casa.h"

#include <QRegularExpression>

namespace marapa::regras::pdn {

namespace {

const QString kTipo8 = QStringLiteral("26,W,8,8,A1,0");
const QString kTipo10 = QStringLiteral("20");

QString nomeCasa(int indice, int tamanho)
{
    const Casa c = Casa::deIndice(indice, tamanho);
    return tamanho == 10 ? QString::number(c.numeroDamas()) : c.nomeXadrez();
}

/// The board size a game type names; 0 for a type this program does not play.
int tamanhoDoTipo(const QString &tipo)
{
    const QStringList campos = tipo.split(QLatin1Char(','));
    const int numero = campos.value(0).trimmed().toInt();
    // With four or more fields, the third and fourth must be equal and must be 8 or 10; kTipo8
    // yields 8. Otherwise the leading number decides: 20 gives 10 and 26 gives 8.
    if (campos.size() >= 4) {
        const int largura = campos[2].trimmed().toInt();
        return largura == campos[3].trimmed().toInt() && (largura == 8 || largura == 10)
                   ? largura
                   : 0;
    }
    if (numero == 20)
        return 10;
    return numero == 26 ? 8 : 0;
}

/// The legal move a text names: its squares must be the origin, the landing squares given
/// (a capture may give only the first and the last) and the destination.
std::optional<LanceDamas> lerLance(const PosicaoDamas &p, const QString &texto)
{
    const bool captura = texto.contains(QLatin1Char('x'));
    // For example, "c3xe5xg7" splits into c3, e5 and g7. Any piece that is not a square on this
    // board rejects the word.
    const QStringList nomes = texto.split(QRegularExpression(QStringLiteral("[-x]")));
    QVector<int> casas;
    for (const QString &nome : nomes) {
        const Casa c = Casa::deNome(nome, p.tamanho());
        if (!c.valida())
            return std::nullopt;
        casas.append(c.indice());
    }
    if (casas.size() < 2 || (!captura && casas.size() != 2))
        return std::nullopt;
    std::optional<LanceDamas> achado;
    for (const LanceDamas &l : p.lancesLegais(false)) {
        if (l.origem != casas.first() || l.destino != casas.last() || l.captura() != captura)
            continue;
        // When landing squares are given, the capture count must equal the number of squares after
        // the origin, and each caminho entry must match in order. With only the origin and
        // destination, any capture between them fits.
        if (casas.size() > 2) {
            if (l.nCapturas != casas.size() - 1)
                continue;
            bool igual = true;
            for (int i = 1; i < casas.size() && igual; ++i)
                igual = l.caminho[i - 1] == casas[i];
            if (!igual)
                continue;
        }
        // Legal moves that mesmoLance calls equal count once.
        if (achado && !achado->mesmoLance(l))
            return std::nullopt; // the text names two different moves
        if (!achado)
            achado = l;
    }
    return achado;
}

} // namespace

QString resultadoPdn(const QString &resultado)
{
    if (resultado == QLatin1String("1-0"))
        return QStringLiteral("2-0");
    if (resultado == QLatin1String("0-1"))
        return QStringLiteral("0-2");
    if (resultado == QLatin1String("1/2-1/2"))
        return QStringLiteral("1-1");
    return QStringLiteral("*");
}

QString lance(const LanceDamas &l, int tamanho)
{
    QString texto = nomeCasa(l.origem, tamanho);
    if (!l.captura())
        return texto + QLatin1Char('-') + nomeCasa(l.destino, tamanho);
    // A capture writes the origin and then each of its nCapturas landing squares from caminho.
    for (int i = 0; i < l.nCapturas; ++i)
        texto += QLatin1Char('x') + nomeCasa(l.caminho[i], tamanho);
    return texto;
}

QString exportar(const Cabecalho &cabecalho, const PosicaoDamas &inicio,
                 const QVector<LanceDamas> &lances)
{
    // Backslashes are doubled before quotes are escaped. In the other order, the backslashes added
    // for quotes would be doubled too.
    const auto limpo = [](QString valor) {
        return valor.replace(QLatin1Char('\\'), QStringLiteral("\\\\"))
            .replace(QLatin1Char('"'), QStringLiteral("\\\""));
    };
    const int tamanho = inicio.tamanho();
    QString texto;
    const auto tag = [&](const char *nome, const QString &valor) {
        texto += QStringLiteral("[%1 \"%2\"]\n").arg(QLatin1String(nome), limpo(valor));
    };
    tag("Event", cabecalho.evento);
    tag("Site", cabecalho.local);
    tag("Date", cabecalho.data);
    tag("White", cabecalho.brancas);
    tag("Black", cabecalho.pretas);
    tag("Result", cabecalho.resultado);
    tag("GameType", tamanho == 10 ? kTipo10 : kTipo8);
    // importar falls back to the standard start of that size when the FEN tag is missing.
    if (!(inicio == PosicaoDamas::inicial(tamanho)))
        tag("FEN", inicio.fen());
    texto += QLatin1Char('\n');

    QString linha;
    const auto escrever = [&](const QString &palavra) {
        // A word goes on the current line unless the line already has text and a space plus the
        // word would pass 80 characters. In that case the line is flushed first, and a longer
        // single word gets a line of its own.
        if (!linha.isEmpty() && linha.size() + 1 + palavra.size() > 80) {
            texto += linha + QLatin1Char('\n');
            linha.clear();
        }
        linha += (linha.isEmpty() ? QString() : QStringLiteral(" ")) + palavra;
    };
    PosicaoDamas p = inicio;
    int numero = 1;
    for (int i = 0; i < lances.size(); ++i) {
        // Light's moves get "N.", and a game whose first move is dark's opens with "N...". The
        // number rises after each dark move.
        if (p.vez() == Lado::Claro)
            escrever(QString::number(numero) + QLatin1Char('.'));
        else if (i == 0)
            escrever(QString::number(numero) + QStringLiteral("..."));
        escrever(lance(lances[i], tamanho));
        if (p.vez() == Lado::Escuro)
            ++numero;
        p.fazer(lances[i]);
    }
    escrever(cabecalho.resultado);
    return texto + linha + QLatin1Char('\n');
}

std::optional<Partida> importar(const QString &texto)
{
    Partida partida;
    static const QRegularExpression tagRe(QStringLiteral(R"re(^\s*\[(\w+)\s+"((?:[^"\\]|\\.)*)"\]\s*$)re"));
    static const QRegularExpression comentario(QStringLiteral(R"(\{[^}]*\})"));
    QString movimentos;
    // Non-tag lines are joined with spaces, so a braced comment may span several lines before it
    // is removed.
    for (const QString &linha : texto.split(QLatin1Char('\n'))) {
        const QRegularExpressionMatch m = tagRe.match(linha);
        if (m.hasMatch()) {
            QString valor = m.captured(2);
            valor.replace(QStringLiteral("\\\""), QStringLiteral("\"")).replace(QStringLiteral("\\\\"), QStringLiteral("\\"));
            partida.tags.insert(m.captured(1), valor);
        } else {
            movimentos += linha + QLatin1Char(' ');
        }
    }
    // A file without a GameType tag is read as 10x10.
    const int tamanho = tamanhoDoTipo(partida.tags.value(QStringLiteral("GameType"), kTipo10));
    if (tamanho == 0)
        return std::nullopt;
    PosicaoDamas p = PosicaoDamas::inicial(tamanho);
    if (partida.tags.contains(QStringLiteral("FEN"))) {
        // The FEN is applied to an empty board of that size. A FEN that definirFen rejects fails
        // the whole import.
        p = PosicaoDamas(tamanho);
        if (!p.definirFen(partida.tags.value(QStringLiteral("FEN"))))
            return std::nullopt;
    }
    partida.inicio = p;
    static const QRegularExpression numero(QStringLiteral(R"(^\d+\.(\.\.)?$)"));
    static const QRegularExpression resultado(QStringLiteral(R"(^(2-0|0-2|1-1|1-0|0-1|0-0|\*)$)"));
    static const QRegularExpression numerado(QStringLiteral(R"(^\d+\.(?:\.\.)?(.+)$)"));
    movimentos.remove(comentario);
    const QStringList palavras =
        movimentos.split(QRegularExpression(QStringLiteral(R"(\s+)")), Qt::SkipEmptyParts);
    for (QString palavra : palavras) {
        // "12.c3-d4" carries its number in front.
        const QRegularExpressionMatch m = numerado.match(palavra);
        if (m.hasMatch())
            palavra = m.captured(1);
        if (numero.match(palavra).hasMatch() || resultado.match(palavra).hasMatch())
            continue;
        const std::optional<LanceDamas> l = lerLance(p, palavra);
        if (!l)
            return std::nullopt;
        partida.lances.append(*l);
        // Each move is played, so the next word is read against the position it leaves.
        p.fazer(*l);
    }
    partida.final = p;
    return partida;
}

} // namespace marapa::regras::pdn
