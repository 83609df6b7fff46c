#include "mainwindow/salalista.h"

#include "core/cliente.h"
#include "core/protocolo/numeros.h"

#include <QLineEdit>
#include <QListWidget>
#include <QSplitter>
#include <QTime>
#include <QVBoxLayout>

namespace marapa::janelas {

namespace {
constexpr int kPapelApelido = Qt::UserRole + 1;
}

SalaLista::SalaLista(core::Cliente &cliente, QWidget *parent) : JanelaSala(cliente, parent)
{
    resize(640, 420);
    m_mensagens = new QListWidget(this);
    m_mensagens->setObjectName(QStringLiteral("área"));
    m_mensagens->setAccessibleName(QStringLiteral("Mensagens"));
    m_mensagens->setWordWrap(true);
    m_mensagens->setSelectionMode(QAbstractItemView::NoSelection);
    m_mensagens->setFocusPolicy(Qt::NoFocus);
    m_jogadores = new QListWidget(this);
    m_jogadores->setObjectName(QStringLiteral("barra"));
    m_jogadores->setAccessibleName(QStringLiteral("Jogadores"));
    m_jogadores->setSortingEnabled(true);
    m_txt = new QLineEdit(this);
    m_txt->setObjectName(QStringLiteral("txt"));
    m_txt->setAccessibleName(QStringLiteral("Mensagem"));
    m_txt->setMaxLength(255);
    connect(m_txt, &QLineEdit::returnPressed, this, &SalaLista::enviarTexto);

    m_divisor = new QSplitter(this);
    auto *conversa = new QWidget(m_divisor);
    auto *colunaConversa = new QVBoxLayout(conversa);
    colunaConversa->setContentsMargins(0, 0, 0, 0);
    colunaConversa->addWidget(m_mensagens);
    colunaConversa->addWidget(m_txt);
    m_divisor->addWidget(conversa);
    m_divisor->addWidget(m_jogadores);
    m_divisor->setStretchFactor(0, 3);
    m_divisor->setStretchFactor(1, 1);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->addWidget(m_divisor);
    setFocusProxy(m_txt);
}

void SalaLista::CH_Msg(const QString &origem, const QString &mensagem)
{
    const QString hora = QTime::currentTime().toString(QStringLiteral("HH:mm"));
    const QString texto = origem.isEmpty() ? mensagem : origem + QStringLiteral(": ") + mensagem;
    auto *item = new QListWidgetItem(QStringLiteral("[%1] %2").arg(hora, texto));
    if (origem.isEmpty())
        item->setForeground(QColor(0, 0, 128));
    m_mensagens->addItem(item);
    ++m_nMensagens;
    const int maximo = qMax(1, cliente().MSGS_MAX);
    while (m_mensagens->count() > maximo)
        delete m_mensagens->takeItem(0);
    m_mensagens->scrollToBottom();
}

void SalaLista::colorirMensagem(int n, const QColor &cor)
{
    // Line n is the row counted back from the newest one.
    const int linha = m_mensagens->count() - 1 - (m_nMensagens - n);
    if (n >= 1 && n <= m_nMensagens && linha >= 0 && linha < m_mensagens->count())
        m_mensagens->item(linha)->setForeground(cor);
}

QString SalaLista::textoJogador(const QString &apelido, qint32 pontos, qint32) const
{
    return apelido + QStringLiteral("  (") + QString::number(pontos) + QLatin1Char(')');
}

void SalaLista::MaisJogador(const QString &apelido, qint32 pontos, qint32 jogos)
{
    QListWidgetItem *item = linhaJogador(apelido);
    if (!item) {
        item = new QListWidgetItem;
        item->setData(kPapelApelido, apelido);
        m_jogadores->addItem(item);
    }
    item->setText(textoJogador(apelido, pontos, jogos));
}

void SalaLista::MenosJogador(const QString &apelido)
{
    delete linhaJogador(apelido);
}

bool SalaLista::marcarAusente(const QString &apelido, bool ausente)
{
    QListWidgetItem *item = linhaJogador(apelido);
    if (!item)
        return false;
    QFont fonte = item->font();
    fonte.setItalic(ausente);
    item->setFont(fonte);
    return true;
}

QListWidgetItem *SalaLista::linhaJogador(const QString &apelido) const
{
    for (int i = 0; i < m_jogadores->count(); ++i) {
        if (m_jogadores->item(i)->data(kPapelApelido).toString() == apelido)
            return m_jogadores->item(i);
    }
    return nullptr;
}

void SalaLista::enviarTexto()
{
    const QString texto = m_txt->text();
    if (texto.trimmed().isEmpty() || canal() == 0)
        return;
    cliente().EnviarLinha(QStringLiteral("M") + protocolo::Str(canal()) + QStringLiteral(" :") +
                          texto);
    if (!cliente().jogador.EsperarResposta)
        CH_Msg(cliente().jogador.Apelido, texto);
    m_txt->clear();
}

} // namespace marapa::janelas
