/*
 * Maps a server error code to the message box the client shows. A static table pairs each code
 * with a text, icon flags, an optional title and a follow-up action. avisoDeErro looks the code
 * up; an unknown code gives "Erro desconhecido: " followed by the code, the error icon, the
 * default title and no action. For a known code, a present text has the detail put in place of %1,
 * while an entry with a null text leaves the text empty and carries only its action.
 */
#include "core/errosservidor.h"

#include "platform/dialogos.h"

#include <QHash>

namespace marapa::core {

namespace {

using plataforma::Botoes::IconeAviso;
using plataforma::Botoes::IconeErro;
using plataforma::Botoes::IconeInformacao;
using Acao = AvisoDeErro::Acao;

// Title for unknown codes and for every entry whose own title is null.
const QString kTitulo = QStringLiteral("Marapa");

// One table row: texto may be null (no message, only the action), flags holds Botoes icon values
// or 0, and a null titulo means kTitulo.
struct Entrada
{
    /// "%1" stands for the detail.
    const char *texto;
    int flags;
    const char *titulo;
    Acao acao;
};

// Built once, on the first call, as a function-local static; damistoso and xamistoso share one
// text.
const QHash<QString, Entrada> &tabela()
{
    static const QHash<QString, Entrada> t = {
        // The transfer shows its own failure (titled "Erro na transferência").
        {QStringLiteral("arq"), {nullptr, 0, nullptr, Acao::FalhaTransferencia}},
        {QStringLiteral("comando"),
         {"O servidor desconhece o comando %1. Favor verificar a última versão da Marapa.",
          IconeInformacao, nullptr, Acao::Nenhuma}},
        {QStringLiteral("damistoso"),
         {"Partidas amistosas ou não iniciadas ainda não podem ter observadores", 0, nullptr,
          Acao::Nenhuma}},
        {QStringLiteral("xamistoso"),
         {"Partidas amistosas ou não iniciadas ainda não podem ter observadores", 0, nullptr,
          Acao::Nenhuma}},
        {QStringLiteral("email"),
         {"Seu E-Mail cadastrado está inválido!", IconeInformacao, nullptr, Acao::Configuracoes}},
        {QStringLiteral("data"),
         {"Sua data de nascimento está inválida!", IconeInformacao, nullptr, Acao::Configuracoes}},
        {QStringLiteral("espera"),
         {"Você foi desconectado do servidor devido à lentidão de sua conexão. É possível que a "
          "rede esteja "
          "congestionada.",
          IconeInformacao, nullptr, Acao::Nenhuma}},
        {QStringLiteral("excesso"),
         {"Você foi desconectado do servidor por enviar mensagens rápido demais.", IconeInformacao,
          nullptr, Acao::Nenhuma}},
        {QStringLiteral("destinoinexistente"),
         {"O jogador '%1' não existe!", IconeErro, nullptr, Acao::Nenhuma}},
        {QStringLiteral("nickinexistente"),
         {"O jogador %1 não está cadastrado!", IconeInformacao, nullptr, Acao::Nenhuma}},
        {QStringLiteral("offline"),
         {"O jogador '%1' não está conectado no momento!", IconeErro, nullptr, Acao::Nenhuma}},
        {QStringLiteral("iarq"), {nullptr, 0, nullptr, Acao::ArquivoInexistente}},
        {QStringLiteral("mudarsenha"),
         {"Não foi possível alterar sua senha!", IconeErro, nullptr, Acao::SenhaRecusada}},
        {QStringLiteral("mesa"),
         {"A mesa a qual você tentou se sentar foi desfeita", IconeErro, nullptr, Acao::Nenhuma}},
        {QStringLiteral("opespera"),
         {"A sua mensagem foi recebida com sucesso pelo sistema de ajuda. Logo que possível, um "
          "operador entrará "
          "em contato, seja via E-Mail ou mensagem privada via Marapa.",
          IconeAviso, "Sistema de Ajuda do Marapa", Acao::Nenhuma}},
        {QStringLiteral("qeqp_s"), {nullptr, 0, nullptr, Acao::CriarEquipe}},
        {QStringLiteral("qeqp_inexistente"),
         {"Não existe a equipe de nome \"%1\".", IconeErro, nullptr, Acao::Nenhuma}},
        {QStringLiteral("qeqp_cadastro"),
         {"Seu cadastro de equipe não foi completado, pois há algum erro no nome da mesma.",
          IconeErro, nullptr, Acao::FecharCriacaoEquipe}},
        {QStringLiteral("qeqp_existente"),
         {"Seu cadastro de equipe não foi completado, pois já existe uma equipe cadastrada com o "
          "mesmo nome.",
          IconeAviso, nullptr, Acao::FecharCriacaoEquipe}},
        {QStringLiteral("qeqp_nickexistente"),
         {"Seu cadastro de equipe não foi completado, pois já exite um jogador com este mesmo "
          "nome!",
          IconeAviso, nullptr, Acao::FecharCriacaoEquipe}},
        {QStringLiteral("qeqp_ncapitao"),
         {"Sua operação foi ilegal, pois você não é o capitão de sua equipe.", IconeErro, nullptr,
          Acao::Nenhuma}},
        {QStringLiteral("qeqp_jatem"),
         {"O(a) jogador(a) convidado(a), %1, já possui uma equipe.", IconeInformacao, nullptr,
          Acao::Nenhuma}},
        {QStringLiteral("qeqp_jainc"),
         {"O(a) jogador(a) convidado(a), %1, já estava incluído(a).", IconeErro, nullptr,
          Acao::Nenhuma}},
        {QStringLiteral("qeqp_qtdmembros"),
         {"O(a) jogador(a) convidado(a), %1, não fora aceito, pois sua equipe já está no limite de "
          "jogadores.",
          IconeInformacao, nullptr, Acao::Nenhuma}},
        {QStringLiteral("term"),
         {"O servidor foi desligado ou reiniciado para manutenção.", 0, nullptr, Acao::Nenhuma}},
        {QStringLiteral("xplimite"),
         {"Você já alcançou o limite máximo de partidas propostas. Talvez você precise desfazer "
          "algumas. Para tal, "
          "clique em uma de suas propostas de jogo de xadrez.",
          IconeInformacao, nullptr, Acao::Nenhuma}},
        {QStringLiteral("crash"),
         {"Ocorreu uma falha fatal e a conexão terá que ser reiniciada.", IconeErro, nullptr,
          Acao::Nenhuma}},
    };
    return t;
}

} // namespace

// Example: codigo "offline" with detalhe "X1" gives "O jogador 'X1' não está conectado no
// momento!", IconeErro, title "Marapa" and Acao::Nenhuma.
AvisoDeErro avisoDeErro(const QString &codigo, const QString &detalhe)
{
    const auto it = tabela().constFind(codigo);
    if (it == tabela().constEnd())
        return {QStringLiteral("Erro desconhecido: ") + codigo, IconeErro, kTitulo, Acao::Nenhuma};
    AvisoDeErro aviso;
    // The detail is inserted as it stands: arg() with one placeholder never re-reads it.
    if (it->texto) {
        // The texts hold accented characters, so they are read as UTF-8.
        aviso.texto = QString::fromUtf8(it->texto);
        // Qt warns when arg() finds no placeholder, so texts without %1 are left unchanged.
        if (aviso.texto.contains(QLatin1String("%1")))
            aviso.texto = aviso.texto.arg(detalhe);
    }
    aviso.flags = it->flags;
    // Only the "opespera" entry carries its own title.
    aviso.titulo = it->titulo ? QString::fromUtf8(it->titulo) : kTitulo;
    aviso.acao = it->acao;
    return aviso;
}

} // namespace marapa::core
