// Fuzz target: the framer that cuts the incoming stream into lines and transfer chunks, and the
// splitter that cuts a line into its token and arguments.
//
// The first byte of the input chooses how the rest is cut into deliveries (as the socket would
// hand it over); the rest is the stream. Besides crashes, the target stops on a broken
// invariant: a line holding a line feed, anything longer than the limit, bytes held without
// bound, or a line that does not survive decoding and encoding.
#include "core/protocolo/argumentos.h"
#include "core/protocolo/codificacao.h"
#include "core/protocolo/enquadrador.h"

#include <cstdint>
#include <cstdlib>

using namespace marapa::protocolo;

namespace {

void exigir(bool condicao)
{
    if (!condicao)
        std::abort();
}

void verificarLinha(const QByteArray &dados)
{
    exigir(!dados.contains('\n'));
    exigir(dados.size() < Enquadrador::kLimite);
    const QString linha = decodificar(dados);
    exigir(codificar(linha) == dados);
    const Argumentos argumentos(linha);
    exigir(argumentos.quantidade() <= linha.size() + 1);
    for (int n = 1; n <= argumentos.quantidade(); ++n)
        exigir(argumentos[n].size() <= linha.size());
    exigir(argumentos[argumentos.quantidade() + 1].isEmpty());
    exigir(tokenDe(linha).size() <= linha.size());
    // The connection's way: one object decoding every line over the previous one.
    static Argumentos reaproveitado;
    reaproveitado.decodificar(dados);
    exigir(reaproveitado.linha() == linha);
    exigir(reaproveitado.lista() == argumentos.lista());
}

void verificarFragmento(const Quadro &quadro)
{
    exigir(quadro.prefixo == 'X' || quadro.prefixo == 'Z');
    exigir(quadro.dados.size() < Enquadrador::kLimite);
    exigir(!quadro.dados.contains(quadro.prefixo == 'Z' ? "\n\n\n\x1a\x1a\x1a" : "\n\n\n"));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *dados, size_t tamanho)
{
    if (tamanho == 0)
        return 0;
    // Small deliveries (1..128 bytes) or large ones (up to about two limits).
    const qsizetype passo = dados[0] < 128 ? 1 + dados[0] : 1 + (dados[0] - 128) * 64;
    const QByteArray fluxo(reinterpret_cast<const char *>(dados) + 1, qsizetype(tamanho - 1));

    Enquadrador enquadrador;
    for (qsizetype inicio = 0; inicio < fluxo.size(); inicio += passo) {
        enquadrador.adicionar(fluxo.mid(inicio, passo));
        while (enquadrador.temCompleto()) {
            const Quadro quadro = enquadrador.proximo();
            if (quadro.tipo == Quadro::Tipo::Linha)
                verificarLinha(quadro.dados);
            else if (quadro.tipo == Quadro::Tipo::Fragmento)
                verificarFragmento(quadro);
        }
        // What is left is never a whole unit, and never more than one unit's limit.
        exigir(enquadrador.pendentes() < Enquadrador::kLimite);
    }
    return 0;
}
