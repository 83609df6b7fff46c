#include "ranking/fotoranking.h"

namespace marapa::ranking {

FotoRanking::FotoRanking(const QSize &tamanho, QWidget *parent) : QLabel(parent)
{
    setFixedSize(tamanho);
    setFrameShape(QFrame::Box);
    setScaledContents(true);
}

void FotoRanking::setNome(const QString &nome)
{
    if (nome.compare(m_nome, Qt::CaseInsensitive) != 0)
        setImagem({});
    // The Tag stays: while a download is addressed to this box it names that file, and the
    // transfer must be allowed to finish.
    m_nome = nome;
}

void FotoRanking::setImagem(const QPixmap &imagem)
{
    m_vazia = imagem.isNull();
    if (m_vazia)
        clear();
    else
        setPixmap(imagem);
}

void FotoRanking::receberImagem(const QPixmap &imagem)
{
    // The transfer names the file it brought in the Tag it was given when asked.
    const QString esperado = m_nome + QStringLiteral(".foto");
    if (m_nome.isEmpty() || imagem.isNull() ||
        transferencias::tagDe(this).compare(esperado, Qt::CaseInsensitive) != 0)
        return;
    setImagem(imagem);
    show();
}

} // namespace marapa::ranking
