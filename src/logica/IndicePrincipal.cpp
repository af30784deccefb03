#include "logica/IndicePrincipal.h"

#include <QStringList>

#include <optional>

#include <sys/stat.h>

#include "nucleo/colecoes/TColecaoTolv.h"
#include "nucleo/configuracao/ArquivosDeclaracao.h"
#include "nucleo/ganchos/CursorEspera.h"
#include "nucleo/mensagens/Erros.h"
#include "nucleo/mensagens/Mensagens.h"
#include "nucleo/modelo/TTolv.h"
#include "plataforma/bd/Conexao.h"
#include "plataforma/bd/ErroBanco.h"
#include "plataforma/sistema/ConferenciaBanco.h"
#include "plataforma/sistema/Confianca.h"
#include "plataforma/sistema/Durabilidade.h"
#include "plataforma/sistema/PastaSegura.h"
#include "plataforma/sistema/Pastas.h"

namespace {

bool Pergunta(const Avisos& avisos, const QString& texto) {
  return avisos.Exibe(texto, TipoAviso::Confirmacao) == RespostaAviso::Sim;
}

QString Caminho(const QString& arquivo) { return Pastas::dados() + u'/' + arquivo; }

// Deletes the files, telling the user of any that stays.
void ExcluiArquivos(const Avisos& avisos, const QStringList& arquivos) {
  for (const QString& arquivo : arquivos)
    if (!ArquivosDeclaracao::Exclui(Caminho(arquivo)))
      avisos.Exibe(QStringLiteral("Não foi possível excluir o arquivo ") + arquivo + u'.', TipoAviso::Aviso);
}

}  // namespace

IndicePrincipal::IndicePrincipal() = default;

IndicePrincipal::~IndicePrincipal() = default;

void IndicePrincipal::Conecta(PassosPrincipal& passos) {
  passos.falhaBanco = [] { return FalhasBanco::Declaracao(); };
  passos.defineFalhaBanco = [](bool falha) { FalhasBanco::DefineDeclaracao(falha); };
  passos.falhaBancoIndice = [] { return FalhasBanco::Indice(); };
  passos.defineFalhaBancoIndice = [](bool falha) { FalhasBanco::DefineIndice(falha); };
  passos.abreIndice = [this] { GetColecaoTolv(); };
  passos.colecaoTolv = [this]() -> TColecaoTolv& { return GetColecaoTolv(); };
  passos.indiceVazio = [this] { return IndiceVazio(); };
  passos.atualizaIndice = [this] { AtualizaIndice(); };
  passos.verificaExistenciaBancos = [this](QWidget*) { VerificaExistenciaBancos(); };
  passos.fecharColecoes = [this] { FecharColecoes(); };
}

TColecaoTolv& IndicePrincipal::GetColecaoTolv() {
  if (!m_colecao) m_colecao = std::make_unique<TColecaoTolv>();
  return *m_colecao;
}

bool IndicePrincipal::IndiceVazio() { return GetColecaoTolv().Vazia(); }

void IndicePrincipal::AtualizaIndice() {
  if (!FalhasBanco::Indice()) GetColecaoTolv().Atualiza();
}

void IndicePrincipal::FecharColecoes() {
  if (!m_colecao) return;
  // The end of the index's use: what it holds is kept (a refusal is reported as its own are).
  m_colecao->Confirma();
  m_colecao.reset();
  try {
    TColecao::GetBancoIndice()->desconecta();
  } catch (const bd::ErroBanco&) {
    // The attachment is released either way; the next collection connects again.
  }
}

bool IndicePrincipal::Adota(const QString& arquivo, TTolv& tolv) {
  // The index opens a declaration by the name its number and year give: a file under another
  // name (or letter case) takes that name, unless a file already has it.
  const QString nome = tolv.GetNomeBancoDeclaracao();
  if (arquivo != nome) {
    const PastaSegura dados(Pastas::dados());
    if (dados.Existe(nome) || !Durabilidade::Renomeia(dados, arquivo, dados, nome)) return false;
    tolv.SetArquivo(nome);
  }
  GetColecaoTolv().RegistraBanco(tolv);
  return true;
}

QStringList IndicePrincipal::Oferecidos() const {
  QStringList arquivos;
  QStringList alheios;
  const PastaSegura dados(Pastas::dados());
  for (const QString& arquivo : ArquivosDeclaracao::Lista()) {
    const std::optional<struct stat> info = dados.Estado(arquivo);
    if (!info) continue;
    // Only the user's own plain file (of one name, or of the two a number change gives it): a link, a
    // pipe or another name may lead to a private file of the user's, and another user's declaration
    // is theirs to keep. Those are neither opened nor deleted.
    if (Confianca::DoUsuario(*info) && ConferenciaBanco::Confere(Caminho(arquivo)).codigo == 0)
      arquivos << arquivo;
    else
      alheios << QStringLiteral("%1 (%2)").arg(arquivo, ConferenciaBanco::Descricao(*info));
  }
  if (!alheios.isEmpty())
    m_avisos.Exibe(QStringLiteral("Os arquivos a seguir, no diretório de trabalho, têm nome de banco de dados de "
                                  "declaração mas não são arquivos comuns seus, de um só nome, e não foram abertos nem "
                                  "excluídos: %1. Se algum deles é uma declaração sua, peça a um administrador que o "
                                  "confira e o passe para o seu usuário.")
                       .arg(alheios.join(QStringLiteral("; "))),
                   TipoAviso::Aviso);
  return arquivos;
}

void IndicePrincipal::VerificaExistenciaBancos() {
  const QStringList arquivos = Oferecidos();
  const auto quantidade = arquivos.size();
  if (quantidade == 0) return;
  // Each file offered, and whose it is.
  QStringList lista;
  const QString usuario = Confianca::NomeUsuario(Confianca::Usuario());
  for (const QString& arquivo : arquivos) lista << QStringLiteral("%1, do usuário %2").arg(arquivo, usuario);
  const bool adota = Pergunta(
      m_avisos, (quantidade == 1
                     ? QStringLiteral("Existe 1 arquivo de banco de dados de declaração no diretório de "
                                      "trabalho. Deseja que essa declaração fique disponível para trabalho?")
                     : QStringLiteral("Existem %1 arquivos de banco de dados de declaração no diretório de "
                                      "trabalho. Deseja que essas declarações fiquem disponíveis para trabalho?")
                           .arg(quantidade)) +
                    QStringLiteral("\n\n") + lista.join(u'\n'));
  if (!adota) {
    if (Pergunta(m_avisos, quantidade == 1 ? QStringLiteral("Deseja que este arquivo seja excluído?")
                                           : QStringLiteral("Deseja que estes arquivos sejam excluídos?")))
      ExcluiArquivos(m_avisos, arquivos);
    return;
  }

  TErros erros;
  TTolv tolv;
  tolv.SetErros(&erros);
  int incompativeis = 0;
  bool excluiIncompativeis = false;
  QStringList aExcluir;
  QStringList naoIncorporados;
  // Files that could not be read are never offered for deletion: nothing says they are of
  // another version (a locked or damaged file may hold a declaration worth repairing).
  QStringList ilegiveis;
  for (const QString& arquivo : arquivos) {
    TColecaoTolv::Cabecalho lido = TColecaoTolv::Cabecalho::Incompativel;
    {
      CursorEspera espera(Qt::BusyCursor);
      try {
        lido = TColecaoTolv::LeCabecalhoBanco(arquivo, tolv);
        if (lido == TColecaoTolv::Cabecalho::SemDeclaracao ||
            (lido == TColecaoTolv::Cabecalho::Lido && !Adota(arquivo, tolv)))
          naoIncorporados << arquivo;
      } catch (const std::exception&) {
        // A file that cannot be listed stays as it is; the next one follows.
        naoIncorporados << arquivo;
        continue;
      }
    }
    if (lido == TColecaoTolv::Cabecalho::Ilegivel) ilegiveis << arquivo;
    if (lido != TColecaoTolv::Cabecalho::Incompativel) continue;
    ++incompativeis;
    if (!excluiIncompativeis)
      excluiIncompativeis =
          Pergunta(m_avisos, QStringLiteral("Deseja que os arquivos com versão do banco de dados incompatível "
                                            "com esta versão do programa sejam excluídos?"));
    if (excluiIncompativeis) aExcluir << arquivo;
  }
  tolv.LiberaItens();
  if (incompativeis == 1)
    m_avisos.Exibe(TErro::FormataMensagem(Mensagens::kUmArquivoIncompativel, {}), TipoAviso::Informacao);
  else if (incompativeis > 1)
    m_avisos.Exibe(TErro::FormataMensagem(Mensagens::kArquivosIncompativeis, QString::number(incompativeis)),
                   TipoAviso::Informacao);
  // Left in the folder as they are: the user should know why they are not listed.
  if (!naoIncorporados.isEmpty())
    m_avisos.Exibe(
        QStringLiteral("Não foi possível incorporar, por não conterem uma declaração identificável ou por já "
                       "existir o arquivo da declaração: ") +
            naoIncorporados.join(QStringLiteral(", ")) + u'.',
        TipoAviso::Aviso);
  if (!ilegiveis.isEmpty())
    m_avisos.Exibe(QStringLiteral("Não foi possível ler os arquivos de banco de dados a seguir, que foram mantidos no "
                                  "diretório de trabalho: ") +
                       ilegiveis.join(QStringLiteral(", ")) + u'.',
                   TipoAviso::Aviso);
  ExcluiArquivos(m_avisos, aExcluir);
}
