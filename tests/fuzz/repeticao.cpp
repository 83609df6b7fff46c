// Runs a fuzz target over files and folders of inputs (its seed corpus and the crashes kept
// as regressions), so that the normal build tests every one of them. Exits non-zero when an
// input cannot be read; a failing input ends the process as it would under the fuzzer.
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cstdint>
#include <cstdio>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *dados, size_t tamanho);

namespace {

bool executar(const QString &caminho)
{
    QFile arquivo(caminho);
    if (!arquivo.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "cannot read %s\n", qPrintable(caminho));
        return false;
    }
    const QByteArray entrada = arquivo.readAll();
    std::fprintf(stderr, "%s (%lld bytes)\n", qPrintable(caminho), qint64(entrada.size()));
    LLVMFuzzerTestOneInput(reinterpret_cast<const uint8_t *>(entrada.constData()),
                           size_t(entrada.size()));
    return true;
}

} // namespace

int main(int argc, char **argv)
{
    int executadas = 0;
    for (int i = 1; i < argc; ++i) {
        const QString caminho = QString::fromLocal8Bit(argv[i]);
        QStringList arquivos;
        if (QFileInfo(caminho).isDir()) {
            const QDir pasta(caminho);
            for (const QString &nome : pasta.entryList(QDir::Files, QDir::Name))
                arquivos << pasta.filePath(nome);
        } else {
            arquivos << caminho;
        }
        for (const QString &arquivo : arquivos) {
            if (!executar(arquivo))
                return 1;
            ++executadas;
        }
    }
    std::fprintf(stderr, "%d inputs run\n", executadas);
    return executadas > 0 ? 0 : 1;
}
