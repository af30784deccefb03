#include "nucleo/colecoes/TColecaoTolv.h"

#include <optional>
#include <stdexcept>

#include "nucleo/colecoes/ConfirmacaoDupla.h"
#include "nucleo/colecoes/EFalhaBanco.h"
#include "nucleo/colecoes/LinhaTolvs.h"
#include "nucleo/colecoes/MudancaNomeBanco.h"
#include "nucleo/colecoes/TColecaoResumo.h"
#include "nucleo/configuracao/ArquivosDeclaracao.h"
#include "nucleo/ganchos/CursorEspera.h"
#include "nucleo/mensagens/EColecaoError.h"
#include "nucleo/mensagens/Mensagens.h"
#include "nucleo/modelo/TResumo.h"
#include "nucleo/modelo/TTolv.h"
#include "nucleo/valores/NiContribuinte.h"
#include "plataforma/bd/Conexao.h"
#include "plataforma/bd/Consulta.h"
#include "plataforma/bd/ErroBanco.h"
#include "plataforma/sistema/PastaSegura.h"
#include "plataforma/sistema/Pastas.h"

namespace {

const QString kCamposDeclaracao = QStringLiteral("IN_PF_PJ;NR_PF_PJ;AN_RETENCA");

// Many collections write the same rows of the index, each in its own transaction: a snapshot would
// turn a write of a row that another one changed meanwhile into an update conflict.
const QStringList& Parametros() {
  static const QStringList p = bd::OpcoesTransacao::leituraEscrita();
  return p;
}

QString Caminho(const QString& arquivo) { return Pastas::dados() + u'/' + arquivo; }

QString Tipo(const TTolv& tolv) { return QString::number(tolv.GetContribuinte().GetTipo()); }

QString Texto(const bd::Consulta& d, LinhaTolvs::Coluna coluna) { return d.campo(LinhaTolvs::Nome(coluna)).texto(); }

// The declaration connection leaves the file (any file when none is given) and forgets its name,
// so that pointing it anywhere again connects anew.
void DesconectaDeclaracao(const QString& caminho = {}) {
  bd::Conexao* conexao = TColecao::GetBancoDeclaracao();
  if (!conexao || (!caminho.isEmpty() && conexao->arquivo().toUpper() != caminho.toUpper())) return;
  try {
    conexao->desconecta();
  } catch (const bd::ErroBanco&) {
    // The attachment is released either way.
  }
  conexao->defineArquivo(QString());
}

// The order of the establishment responsible that DADOS/<arquivo> holds; none when it cannot be read.
std::optional<bd::Dado> OrdemGuardada(const QString& arquivo) {
  if (arquivo.isEmpty()) return std::nullopt;
  try {
    TColecao::AntesDeAnexar(Caminho(arquivo));
    bd::Conexao conexao(Caminho(arquivo));
    conexao.conecta();
    bd::Transacao leitura(conexao, bd::OpcoesTransacao::somenteLeitura());
    const std::optional<LinhaTolvs> linha = LinhaTolvs::LeDeclaracao(leitura);
    leitura.commit();
    if (linha) return (*linha)[LinhaTolvs::kNrEstResp];
  } catch (const bd::ErroBanco& e) {
    // The row takes the order the declaration was loaded with.
    qWarning("Tolv 2014: cabeçalho de %s ilegível: %s", qUtf8Printable(arquivo), qUtf8Printable(e.mensagem()));
  }
  return std::nullopt;
}

}  // namespace

TColecaoTolv::TColecaoTolv() : m_transacaoDeclaracao(Parametros()) {
  ConectarBancoIndice();
  if (FalhasBanco::Indice()) return;
  m_transacaoIndice->defineParametros(Parametros());
  // The version check ran in the engine's default transaction: the next one takes the parameters.
  Opera(m_transacaoIndice.get(), Lado::Indice, &bd::Transacao::commit,
        QStringLiteral("Não foi possível salvar as alterações no banco Tolv. Mensagem retornada: "), Mensagens::kSemErro);
  if (FalhasBanco::Indice()) return;

  m_erros = std::make_unique<TErros>(false);
  m_tolv = std::make_unique<TTolv>();
  m_tolv->SetErros(m_erros.get());
  DefineTransacao(&m_transacaoDeclaracao);
  try {
    m_procedimento = std::make_unique<bd::Procedimento>(*m_transacaoIndice, QStringLiteral("INCLUI_ATU_TOLV"));
    m_procedimento->prepara();
    m_consultaLista.defineTransacao(m_transacaoIndice.get());
    m_consultaLista.defineSql(QStringLiteral("Select D.*, R.* from TOLVS D\nLEFT JOIN RESPONSAVEIS R\n"
                                             "ON D.RESP_PF = R.NR_PF\norder by IN_PF_PJ, NR_PF_PJ, AN_RETENCA"));
    m_consultaLista.prepara();
    m_consultaTotal.defineTransacao(m_transacaoIndice.get());
    m_consultaTotal.defineSql(QStringLiteral("Select count(*) As Total from TOLVs"));
    m_consultaTotal.prepara();
    m_consultaComando.defineTransacao(m_transacaoIndice.get());
    m_consultaComando.defineSql(QStringLiteral("DELETE from TOLVS\nWHERE TOLV_DK = :TOLV_DK"));
    m_consultaComando.prepara();
  } catch (const bd::ErroBanco& e) {
    // An index without the declarations' objects is as unusable as one of another version.
    m_procedimento.reset();
    AvisaFalhaBanco(EFalhaBanco(FalhaAberturaConsulta(e.mensagem()), EFalhaBanco::Lado::Indice, false));
    return;
  }
  // Once a process for each index (while this process holds the index nothing else can be
  // changing a number in it), again at the next collection while a name that must go stays.
  static QString acertado;
  if (acertado != TColecao::ArquivoIndice() && Nomes().Acerta()) acertado = TColecao::ArquivoIndice();
}

// Before the declaration-side transaction goes with its member.
TColecaoTolv::~TColecaoTolv() { DesfazPendente(true); }

void TColecaoTolv::AbreConsulta(bd::Consulta& consulta) {
  consulta.fecha();
  AbreDataSet(consulta);
}

void TColecaoTolv::PreparaProcedimentoDeclaracao(const char* nome) {
  m_procedimentoDeclaracao.reset();
  m_alteracao = false;
  if (FalhasBanco::Alguma() || !m_bancoDeclaracao) return;
  m_procedimentoDeclaracao = std::make_unique<bd::Procedimento>(m_transacaoDeclaracao, QString::fromLatin1(nome));
  m_procedimentoDeclaracao->prepara();
  m_alteracao = QString::fromLatin1(nome) == u"ATU_TOLV";
}

void TColecaoTolv::AbrirBancoDeclaracao(const QString& arquivo, bool forcaCopia) {
  TColecao::AbrirBancoDeclaracao(arquivo, forcaCopia);
  PreparaProcedimentoDeclaracao("INCLUI_ATU_TOLV");
}

void TColecaoTolv::AbrirBancoAlteracao(const QString& arquivo, bool forcaCopia) {
  TColecao::AbrirBancoDeclaracao(arquivo, forcaCopia);
  PreparaProcedimentoDeclaracao("ATU_TOLV");
}

bool TColecaoTolv::ListaAberta() {
  if (!m_procedimento) return false;
  return m_consultaLista.aberta() || AbreDataSet(m_consultaLista);
}

void TColecaoTolv::EsqueceLeituras() {
  m_total = -1;
  m_consultaLista.fecha();
}

void TColecaoTolv::CarregaObjeto(TTolv& tolv, bd::Consulta& dados) {
  CarregaCabecalho(tolv, dados);
  CarregaResumosDaLinha(tolv);
  GuardaCopia(tolv);
}

void TColecaoTolv::CarregaCabecalho(TTolv& tolv, bd::Consulta& dados) {
  m_chaveAtual = dados.campo(QStringLiteral("TOLV_DK")).inteiro();
  LinhaTolvs::Le(dados).Carrega(tolv, LinhaTolvs::kTolvsIndice);
}

void TColecaoTolv::GuardaCopia(TTolv& tolv) {
  if (!m_tolv) return;
  m_tolv->Limpar();
  try {
    tolv.Atribui(*m_tolv);
  } catch (const TErro&) {
    // The copy is only a convenience; the loaded declaration already lists the bad value.
  }
}

void TColecaoTolv::CarregaResumosDaLinha(TTolv& tolv) {
  const QString caminho = Caminho(tolv.GetNomeBancoDeclaracao());
  const bd::Conexao* declaracao = GetBancoDeclaracao();
  if (declaracao && declaracao->conectada() && declaracao->arquivo().toUpper() == caminho.toUpper()) {
    if (!FalhasBanco::Declaracao()) tolv.CarregaResumos();
    return;
  }
  tolv.GetResumoGeral().Zera();
  tolv.GetResumo().Zera();
  if (!PastaSegura::ExisteArquivo(caminho)) return;
  try {
    // A declaration whose import left a copy that cannot go back is read by nobody, its summaries
    // included.
    TColecao::AntesDeAnexar(caminho);
    bd::Conexao conexao(caminho);
    conexao.conecta();
    bd::Transacao transacao(conexao, Parametros());
    bd::Consulta propria(transacao, QStringLiteral("Select * from RESUMOS where E_FONTE_DK = 1"));
    propria.abre();
    if (!propria.eof()) TColecaoResumo::LeTotais(tolv.GetResumo(), propria);
    if (tolv.GetInAdmFC() || tolv.GetInAdvogado()) {
      bd::Consulta todas(transacao, QStringLiteral("Select * from BUSCA_RESUMO_TOTAL"));
      todas.abre();
      if (!todas.eof() && todas.campo(QStringLiteral("TOTAL")).inteiro() > 0)
        TColecaoResumo::LeTotais(tolv.GetResumoGeral(), todas);
    } else if (!propria.eof()) {
      TColecaoResumo::LeTotais(tolv.GetResumoGeral(), propria);
    }
  } catch (const bd::ErroBanco& e) {
    // A listing goes on without the summaries of a database it cannot read.
    qWarning("resumos de %s ilegíveis: %s", qUtf8Printable(caminho), e.what());
  }
}

bool TColecaoTolv::Localiza(TTolv& tolv) {
  if (!ListaAberta()) return false;
  if (!tolv.GetTolvDK().isEmpty())
    return m_consultaLista.localiza(QStringLiteral("TOLV_DK"), {tolv.GetTolvDK().toInt()});
  TContribuinte& declarante = tolv.GetContribuinte();
  auto tomaNome = [&] {
    if (declarante.GetNome().GetValor().isEmpty())
      declarante.GetNome().SetNomeComErro(Texto(m_consultaLista, LinhaTolvs::kNmNmEmpr));
  };
  if (m_consultaLista.localiza(kCamposDeclaracao, {Tipo(tolv), declarante.GetBase(), tolv.GetAnoCalendario()})) {
    tomaNome();
    return true;
  }
  if (m_consultaLista.localiza(QStringLiteral("IN_PF_PJ;NR_PF_PJ"), {Tipo(tolv), declarante.GetBase()})) tomaNome();
  return false;
}

bool TColecaoTolv::CarregaTolv(TTolv& tolv) {
  if (!Localiza(tolv)) return false;
  tolv.LiberaItens();
  CarregaCabecalho(tolv, m_consultaLista);
  const QString arquivo = tolv.GetNomeBancoDeclaracao();
  // A change of name that could not be settled leaves the declaration under its other name: opened
  // under this one, it would be made anew, empty.
  if (!Nomes().Acerta(arquivo) && !PastaSegura::ExisteArquivo(Caminho(arquivo))) throw EColecaoError(Mensagens::kArquivoEmUso, arquivo);
  // A copy an import kept aside goes back before the header is taken: it gives the index back the
  // header the declaration had, which is the one loaded then.
  if (TColecao::AntesDeAnexar(Caminho(arquivo))) {
    EsqueceLeituras();
    if (!Localiza(tolv)) return false;
    CarregaCabecalho(tolv, m_consultaLista);
  }
  AbrirBancoDeclaracao(arquivo, false);
  // The file in use from now on, whatever the row remembered.
  tolv.SetArquivo(arquivo);
  if (!FalhasBanco::Declaracao()) {
    TColecao::AoAbrir(Caminho(arquivo));
    tolv.CarregaResumos();
  }
  GuardaCopia(tolv);
  return true;
}

bool TColecaoTolv::LeTolv(TTolv& tolv) {
  if (!Localiza(tolv)) return false;
  tolv.LiberaItens();
  CarregaCabecalho(tolv, m_consultaLista);
  tolv.SetArquivo(tolv.GetNomeBancoDeclaracao());
  return true;
}

bool TColecaoTolv::RecarregaTolv(TTolv& tolv) {
  Opera(&m_transacaoDeclaracao, Lado::Declaracao, &bd::Transacao::rollback, {}, Mensagens::kFalhaDesfazer);
  m_bancoDeclaracao = nullptr;
  return CarregaTolv(tolv);
}

void TColecaoTolv::Inclui(TTolv& tolv) {
  // Without the index the new database would have no row to be found by.
  if (!m_procedimento || FalhasBanco::Indice()) return;
  if (Localiza(tolv)) {
    const bool empresa = tolv.GetContribuinte().GetTipo() == kNiCnpj;
    throw EColecaoError(empresa ? Mensagens::kCnpjJaDeclarado : Mensagens::kCpfJaDeclarado,
                        tolv.GetContribuinte().GetNiFormatado() + u';' + tolv.GetAnoCalendario());
  }
  const QString arquivo = tolv.GetNomeBancoDeclaracao();
  // A database of that name that the index does not list is kept, never overwritten.
  if (PastaSegura::ExisteArquivo(Caminho(arquivo))) {
    DesconectaDeclaracao(Caminho(arquivo));
    ArquivosDeclaracao::PoeDeLado(arquivo);
  }
  // A new declaration has no database of its own yet, whatever the object held before.
  tolv.SetArquivo(QString());
  try {
    AbrirBancoDeclaracao(arquivo, true);
    if (FalhasBanco::Declaracao()) return;
    GravaBancos(tolv);
  } catch (const bd::ErroBanco&) {
    // Refused before the index kept a row: the copy of the template made for it goes too, or the
    // next try would put it aside as a database nobody lists.
    DesfazTransacao();
    DesconectaDeclaracao(Caminho(arquivo));
    if (QString porque; !PastaSegura::RemoveArquivo(Caminho(arquivo), &porque))
      qWarning("Tolv 2014: banco de dados não removido: %s: %s", qUtf8Printable(Caminho(arquivo)), qUtf8Printable(porque));
    tolv.SetTolvDK(QString());
    tolv.SetArquivo(QString());
    throw;
  }
  tolv.GetResumoGeral().Zera();
  tolv.GetResumo().Zera();
  tolv.GetColecaoResumo().GravaResumo(tolv.GetResumo());
}

void TColecaoTolv::PreencheIndice(TTolv& tolv) {
  LinhaTolvs::Da(tolv, LinhaTolvs::Gravacao::Indice).Preenche(*m_procedimento, LinhaTolvs::Gravacao::Indice);
}

void TColecaoTolv::PreencheDeclaracao(TTolv& tolv) {
  const auto gravacao = m_alteracao ? LinhaTolvs::Gravacao::NovoNumero : LinhaTolvs::Gravacao::Declaracao;
  LinhaTolvs::Da(tolv, gravacao).Preenche(*m_procedimentoDeclaracao, gravacao);
}

MudancaNomeBanco TColecaoTolv::Nomes() {
  return MudancaNomeBanco({[this](const QStringList& nomes, bool* lido) { return NomesListados(nomes, lido); },
                           [](const QString& caminho) { DesconectaDeclaracao(caminho); }});
}

QStringList TColecaoTolv::NomesListados(const QStringList& nomes, bool* lido) {
  QStringList listados;
  if (lido) *lido = false;
  if (!m_bancoIndice || nomes.isEmpty()) return listados;
  try {
    bd::Transacao leitura(*m_bancoIndice, bd::OpcoesTransacao::somenteLeitura());
    bd::Consulta linhas(leitura, QStringLiteral("SELECT IN_PF_PJ, NR_PF_PJ, AN_RETENCA FROM TOLVS"));
    for (linhas.abre(); !linhas.eof(); linhas.proximo()) {
      const QString tipo = linhas.campo(1).texto().trimmed();
      if (tipo != u"1" && tipo != u"2") continue;
      // The name CarregaTolv opens the row's declaration under.
      const QString base = linhas.campo(2).texto().trimmed().left(tipo == u"1" ? 9 : 12);
      const QString nome =
          ArquivosDeclaracao::NomeBanco(base + TNiContribuinte::CalculaDVNi(base), linhas.campo(3).texto().trimmed());
      if (nomes.contains(nome) && !listados.contains(nome)) listados << nome;
    }
    leitura.commit();
  } catch (const bd::ErroBanco& e) {
    // Nothing is known of what the index lists: every name stays.
    qWarning("Tolv 2014: o índice não pôde ser lido: %s", qUtf8Printable(e.mensagem()));
    return nomes;
  }
  if (lido) *lido = true;
  return listados;
}

void TColecaoTolv::GravaBancos(TTolv& tolv) {
  if (tolv.GetAnoCalendario().isEmpty() || !m_procedimento) return;
  const QString novo = tolv.GetNomeBancoDeclaracao();
  const QString anterior = tolv.GetArquivo();
  const bool numeroAlterado =
      !anterior.isEmpty() && anterior.toUpper() != novo.toUpper() && PastaSegura::ExisteArquivo(Caminho(anterior));
  if (numeroAlterado) {
    // The new number must not take the row of another declaration.
    bd::Consulta outra(*m_transacaoIndice,
                       QStringLiteral("SELECT TOLV_DK FROM TOLVS\nWHERE IN_PF_PJ = :IN_PF_PJ AND NR_PF_PJ = :NR_PF_PJ "
                                      "AND AN_RETENCA = :AN_RETENCA"));
    outra.param(QStringLiteral("IN_PF_PJ"), Tipo(tolv));
    outra.param(QStringLiteral("NR_PF_PJ"), tolv.GetContribuinte().GetBase());
    outra.param(QStringLiteral("AN_RETENCA"), tolv.GetAnoCalendario());
    if (!AbreDataSet(outra)) return;
    if (!outra.eof() && QString::number(outra.campo(QStringLiteral("TOLV_DK")).inteiro()) != tolv.GetTolvDK()) {
      const bool empresa = tolv.GetContribuinte().GetTipo() == kNiCnpj;
      throw EColecaoError(empresa ? Mensagens::kCnpjJaDeclarado : Mensagens::kCpfJaDeclarado,
                          tolv.GetContribuinte().GetNiFormatado() + u';' + tolv.GetAnoCalendario());
    }
    GravaNovoNumero(tolv, anterior, novo);
    EsqueceLeituras();
    return;
  }

  PreencheIndice(tolv);
  if (!ExecutaProcedure(*m_procedimento)) return;
  AbrirBancoDeclaracao(novo, false);
  tolv.SetArquivo(novo);
  if (!DeclaracaoPronta()) return;
  GuardaDeclaracao(tolv);
  EsqueceLeituras();
}

bool TColecaoTolv::DeclaracaoPronta() {
  if (FalhasBanco::Declaracao() || !m_procedimentoDeclaracao) return false;
  // The index row waits for the header: both are kept together or neither is.
  if (!m_transacaoDeclaracao.ativa()) Inicia(m_transacaoDeclaracao, Lado::Declaracao);
  return !FalhasBanco::Declaracao();
}

bool TColecaoTolv::GuardaDeclaracao(TTolv& tolv) {
  tolv.SetTolvDK(QString::number(m_procedimento->saida(QStringLiteral("TOLV_DK_OUT")).inteiro()));
  tolv.SetFonteDK(QStringLiteral("1"));
  PreencheDeclaracao(tolv);
  return ExecutaProcedure(*m_procedimentoDeclaracao) && ConfirmaOsDois();
}

void TColecaoTolv::GravaNovoNumero(TTolv& tolv, const QString& anterior, const QString& novo) {
  // A value that refuses the save does so before any file changes.
  LinhaTolvs linha = LinhaTolvs::Da(tolv, LinhaTolvs::Gravacao::Indice);
  MudancaNomeBanco nomes = Nomes();
  // Both names stand for the one database until the index decides (or, by a rename, the record
  // of the change does): whichever it lists opens whole.
  if (!nomes.AntesDaConfirmacao(anterior, novo)) {
    TColecao::AbrirBancoDeclaracao(anterior, false);
    return;
  }
  tolv.SetArquivoAnterior(anterior);
  AbrirBancoAlteracao(novo, false);
  tolv.SetArquivo(novo);
  bool guardado = false;
  if (DeclaracaoPronta()) {
    // Only the identity follows in the declaration: the index keeps the order of the
    // establishment responsible as the declaration holds it.
    try {
      if (const std::optional<LinhaTolvs> guardada = LinhaTolvs::LeDeclaracao(m_transacaoDeclaracao))
        linha.Define(LinhaTolvs::kNrEstResp, (*guardada)[LinhaTolvs::kNrEstResp]);
    } catch (const bd::ErroBanco& e) {
      qWarning("Tolv 2014: cabeçalho de %s ilegível: %s", qUtf8Printable(novo), qUtf8Printable(e.mensagem()));
    }
    linha.Preenche(*m_procedimento, LinhaTolvs::Gravacao::Indice);
    guardado = ExecutaProcedure(*m_procedimento) && GuardaDeclaracao(tolv);
  }
  if (!guardado) {
    DesfazTransacao();
    tolv.SetArquivoAnterior(QString());
    tolv.SetArquivo(anterior);
  }
  // The name the index does not list goes, whichever way the save ended.
  nomes.DepoisDaConfirmacao(anterior);
  // Never over a file that could not take its name back: a missing one would be made anew.
  if (!guardado && PastaSegura::ExisteArquivo(Caminho(anterior))) TColecao::AbrirBancoDeclaracao(anterior, false);
}

void TColecaoTolv::SalvaComEncerramento(TTolv& tolv, const QDate& encerramento) {
  if (tolv.GetAnoCalendario().isEmpty() || !m_procedimento) return;
  const QString arquivo = tolv.GetNomeBancoDeclaracao();
  if (!tolv.GetArquivo().isEmpty() && tolv.GetArquivo().toUpper() != arquivo.toUpper()) {
    GravaBancos(tolv);
    // The number's change refused: the declaration is still under its name before.
    if (tolv.GetArquivo().toUpper() != arquivo.toUpper()) return;
  }
  AbrirBancoDeclaracao(arquivo, false);
  if (FalhasBanco::Alguma() || !m_procedimentoDeclaracao) return;
  IniciaTransacao();
  PreencheDeclaracao(tolv);
  if (!ExecutaProcedure(*m_procedimentoDeclaracao)) return;
  bd::Procedimento fechamento(m_transacaoDeclaracao, QStringLiteral("ATU_ENCERRAMENTO"));
  fechamento.param(QStringLiteral("Data_Encerramento"), encerramento);
  if (!ExecutaProcedure(fechamento)) return;
  PreencheIndice(tolv);
  if (!ExecutaProcedure(*m_procedimento)) return;
  if (!ConfirmaOsDois()) return;
  tolv.SetTolvDK(QString::number(m_procedimento->saida(QStringLiteral("TOLV_DK_OUT")).inteiro()));
  tolv.SetArquivo(arquivo);
  tolv.SetFonteDK(QStringLiteral("1"));
  EsqueceLeituras();
}

void TColecaoTolv::Exclui(TTolv& tolv) {
  if (!m_procedimento) return;
  m_consultaComando.param(QStringLiteral("TOLV_DK"), tolv.GetTolvDK().toInt());
  if (!ExecutaConsulta(m_consultaComando)) return;
  const QString arquivo = tolv.GetArquivo().isEmpty() ? tolv.GetNomeBancoDeclaracao() : tolv.GetArquivo();
  const QString caminho = Caminho(arquivo);
  if (PastaSegura::ExisteArquivo(caminho)) {
    DesconectaDeclaracao();
    // A second name a stopped number change left goes with the file, unless another row lists it.
    const QStringList outros = MudancaNomeBanco::OutrosNomes(arquivo);
    if (bd::Conexao::arquivoEmUso(caminho) || !ArquivosDeclaracao::Exclui(caminho)) {
      DesfazTransacaoRetendo();
      EsqueceLeituras();
      throw EColecaoError(Mensagens::kExclusaoImpossivel, tolv.GetContribuinte().GetNiFormatado());
    }
    const QStringList listados = NomesListados(outros);
    for (const QString& outro : outros)
      if (!listados.contains(outro) && !bd::Conexao::arquivoEmUso(Caminho(outro)) && !ArquivosDeclaracao::Exclui(Caminho(outro)))
        qWarning("Tolv 2014: o nome %s do banco excluído não foi removido", qUtf8Printable(outro));
  }
  ConfirmaTransacao();
  if (m_tolv) m_tolv->Limpar();
  EsqueceLeituras();
}

void TColecaoTolv::RegistraBanco(TTolv& tolv) {
  if (!m_procedimento) return;
  const bool listada = Localiza(tolv);
  const bd::Dado chave = listada ? bd::Dado(m_consultaLista.campo(QStringLiteral("TOLV_DK")).inteiro()) : bd::Dado();
  // The row the index lists the file under, whatever key the declaration held.
  LinhaTolvs linha = LinhaTolvs::Da(tolv, LinhaTolvs::Gravacao::Adocao);
  linha.Define(LinhaTolvs::kTolvDk, chave);
  // The row describes the file as it stands (an empty order reads as the declarant's own, and an
  // adoption writes nothing into the file): both hold the same order.
  if (const std::optional<bd::Dado> ordem = OrdemGuardada(tolv.GetArquivo())) linha.Define(LinhaTolvs::kNrEstResp, *ordem);
  linha.Preenche(*m_procedimento, LinhaTolvs::Gravacao::Adocao);
  IniciaTransacao();
  if (ExecutaProcedure(*m_procedimento)) {
    tolv.SetTolvDK(QString::number(m_procedimento->saida(QStringLiteral("TOLV_DK_OUT")).inteiro()));
    ConfirmaTransacao();
  }
  EsqueceLeituras();
}

void TColecaoTolv::VerificaIndicadores(TTolv& tolv) {
  if (FalhasBanco::Alguma() || !m_procedimento) return;
  const uint8_t tipo = tolv.GetContribuinte().GetTipo();
  if (tipo != kNiCpf && tipo != kNiCnpj) throw std::runtime_error("Arquivo Corrompido");
  if (!m_transacaoDeclaracao.temConexao()) AbrirBancoDeclaracao(tolv.GetNomeBancoDeclaracao(), false);
  if (FalhasBanco::Declaracao()) return;
  const QString ano = tolv.GetAnoCalendario();
  const QString numero = tolv.GetContribuinte().GetBase();

  bd::Procedimento busca(*m_transacaoIndice, QStringLiteral("BUSCA_FLAGS"));
  busca.param(QStringLiteral("IN_PF_PJ"), Tipo(tolv));
  busca.param(QStringLiteral("NR_PF_PJ"), numero);
  busca.param(QStringLiteral("AN_RETENCA"), ano);
  busca.executa();

  bd::Procedimento verifica(m_transacaoDeclaracao, QStringLiteral("VERIFICA_INDICADORES"));
  verifica.param(QStringLiteral("INADMFC_I"), busca.saida(QStringLiteral("IN_ADM_FC_O")).valor());
  verifica.param(QStringLiteral("INPROCESSO_I"), busca.saida(QStringLiteral("IN_ADVOGADO_O")).valor());
  verifica.param(QStringLiteral("INREM_I"), busca.saida(QStringLiteral("IN_REMESSA_O")).valor());
  verifica.param(QStringLiteral("INPS_I"), busca.saida(QStringLiteral("IN_PLANOSAUDE_O")).valor());
  verifica.executa();
  if (verifica.saida(QStringLiteral("RESULTADO")).texto() != u"1") return;

  const int admFC = verifica.saida(QStringLiteral("INADMFC_O")).inteiro();
  const int processo = verifica.saida(QStringLiteral("INPROCESSO_O")).inteiro();
  const QString remessa = verifica.saida(QStringLiteral("INREM_O")).texto().trimmed();
  const int planoSaude = verifica.saida(QStringLiteral("INPS_O")).inteiro();
  bd::Procedimento atualiza(*m_transacaoIndice, QStringLiteral("ATUALIZA_FLAGS"));
  atualiza.param(QStringLiteral("IN_PF_PJ"), verifica.saida(QStringLiteral("IN_PF_PJ_O")).valor());
  atualiza.param(QStringLiteral("NR_PF_PJ"), verifica.saida(QStringLiteral("NR_PF_PJ_O")).valor());
  atualiza.param(QStringLiteral("AN_RETENCA"), verifica.saida(QStringLiteral("AN_RETENCA_O")).valor());
  atualiza.param(QStringLiteral("INADMFC_I"), admFC);
  atualiza.param(QStringLiteral("INPROCESSO_I"), processo);
  atualiza.param(QStringLiteral("INREM_I"), remessa);
  atualiza.param(QStringLiteral("INPS_I"), planoSaude);
  atualiza.executa();
  Opera(m_transacaoIndice.get(), Lado::Indice, &bd::Transacao::commit,
        QStringLiteral("Não foi possível salvar as alterações no banco Tolv. Mensagem retornada: "), Mensagens::kSemErro);
  EsqueceLeituras();

  // Only ever on: an indicator the user set stays even when no data call for it.
  if (admFC == 1) tolv.SetInAdmFC(1);
  if (processo == 1) tolv.SetInAdvogado(1);
  if (remessa == u"S") tolv.SetInRemessa(1);
  if (planoSaude == 1) {
    tolv.SetInPlanoSaude(1);
    // A person pays a collective health plan only as a holder of notarial services.
    if (tipo == kNiCpf) tolv.SetInServicoNotarial(1);
  }
}

bool TColecaoTolv::LocalizaEstabelecimento(TTolv& tolv, bool parcial) {
  const QString numero = tolv.GetContribuinte().GetBase();
  return m_consultaLista.localiza(kCamposDeclaracao,
                                  {QStringLiteral("2"), parcial ? numero.left(8) : numero, tolv.GetAnoCalendario()},
                                  {parcial, false});
}

bool TColecaoTolv::BuscaOutroEstabelecimento(TTolv& tolv) {
  if (tolv.GetContribuinte().GetTipo() != kNiCnpj || !ListaAberta()) return false;
  if (!LocalizaEstabelecimento(tolv, true)) return false;
  if (LocalizaEstabelecimento(tolv, false)) return false;
  // The first establishment of the root, in the list's order, lends its header.
  const LinhaTolvs linha = LinhaTolvs::Le(m_consultaLista);
  if (tolv.GetContribuinte().GetNome().GetValor().isEmpty())
    tolv.GetContribuinte().GetNome().SetNomeComErro(linha.Texto(LinhaTolvs::kNmNmEmpr));
  if (TNatureza* natureza = tolv.GetNaturezas().BuscaNatureza(int(linha.Inteiro(LinhaTolvs::kInNatureza))))
    tolv.SetNatureza(natureza);
  linha.CarregaIndicadores(tolv);
  return true;
}

void TColecaoTolv::GetNiOutroEstabelecimento(TTolv& tolv, QString& numero) {
  if (!ListaAberta() || LocalizaEstabelecimento(tolv, false) || m_consultaLista.posicao() == 0) return;
  numero = Texto(m_consultaLista, LinhaTolvs::kNrPfPj).trimmed();
}

bool TColecaoTolv::ExisteEstabelecimentoPrivado(TTolv& tolv) {
  if (!ListaAberta() || !LocalizaEstabelecimento(tolv, true) || LocalizaEstabelecimento(tolv, false)) return false;
  const bd::Campo natureza = m_consultaLista.campo(LinhaTolvs::Nome(LinhaTolvs::kInNatureza));
  return !natureza.nulo() && natureza.inteiro() == 0;
}

bool TColecaoTolv::ExisteOutroEstabelecimento(TTolv& tolv) {
  if (tolv.GetContribuinte().GetTipo() != kNiCnpj || tolv.GetAnoCalendario() <= u"2004") return false;
  return ExisteEstabelecimentoPrivado(tolv);
}

bool TColecaoTolv::ConflitoEstabelecimento(const QString& numero, const QString& ano) {
  if (!m_procedimento) return false;
  bd::Consulta estabelecimentos(*m_transacaoIndice,
                                QStringLiteral("Select * from TOLVS\nwhere AN_RETENCA = :ANO AND IN_PF_PJ = :ESPECIE "
                                               "AND NR_PF_PJ LIKE :NI"));
  estabelecimentos.param(QStringLiteral("ANO"), ano);
  estabelecimentos.param(QStringLiteral("ESPECIE"), QStringLiteral("2"));
  // Digits only: the root holds no LIKE wildcard.
  estabelecimentos.param(QStringLiteral("NI"), numero.left(8) + u'%');
  if (!AbreDataSet(estabelecimentos)) return false;
  for (; !estabelecimentos.eof(); estabelecimentos.proximo()) {
    const int natureza = estabelecimentos.campo(LinhaTolvs::Nome(LinhaTolvs::kInNatureza)).inteiro();
    if (Texto(estabelecimentos, LinhaTolvs::kNrPfPj).trimmed() != numero && natureza != 1 && natureza != 2) return true;
  }
  return false;
}

TColecaoTolv::Cabecalho TColecaoTolv::LeCabecalhoBanco(const QString& arquivo, TTolv& tolv) {
  tolv.Limpar();
  tolv.SetTolvDK(QString());
  std::optional<bd::Conexao> conexao;
  try {
    conexao.emplace(Caminho(arquivo));
    conexao->conecta();
  } catch (const bd::ErroBanco&) {
    return Cabecalho::Ilegivel;
  }
  try {
    bd::Transacao transacao(*conexao, Parametros());
    bd::Consulta versao(transacao, QStringLiteral("SELECT * FROM VERSAO"));
    int ano = 0, numero = 0;
    try {
      versao.abre();
      if (versao.eof()) return Cabecalho::Ilegivel;
      ano = versao.campo(QStringLiteral("ANO")).inteiro();
      numero = versao.campo(QStringLiteral("VERSAO")).inteiro();
    } catch (const bd::ErroBanco&) {
      // Opened but with no version to read: not known to be of another version.
      return Cabecalho::Ilegivel;
    }
    if (ano != 2014 || numero < 100) return Cabecalho::Incompativel;
    bd::Consulta cabecalho(transacao, QStringLiteral("SELECT * FROM TOLVS ORDER BY IN_PF_PJ, NR_PF_PJ, AN_RETENCA"));
    cabecalho.abre();
    if (cabecalho.eof()) return Cabecalho::SemDeclaracao;
    LinhaTolvs::Le(cabecalho, LinhaTolvs::kTolvsDeclaracao).Carrega(tolv, LinhaTolvs::kTolvsDeclaracao);
  } catch (const bd::ErroBanco&) {
    return Cabecalho::Ilegivel;
  }
  tolv.SetArquivo(arquivo);
  const uint8_t tipo = tolv.GetContribuinte().GetTipo();
  // Without a declarant and a year there is no row to list it under.
  if ((tipo != kNiCpf && tipo != kNiCnpj) || tolv.GetAnoCalendario().isEmpty()) return Cabecalho::SemDeclaracao;
  return Cabecalho::Lido;
}

EFalhaBanco::Lado TColecaoTolv::Marca(Lado lado) {
  return lado == Lado::Indice ? EFalhaBanco::Lado::Indice : EFalhaBanco::Lado::Declaracao;
}

void TColecaoTolv::Opera(bd::Transacao* transacao, Lado lado, void (bd::Transacao::*operacao)(),
                         const QString& prefixo, int codigo) {
  if (!transacao || !transacao->ativa()) return;
  try {
    (transacao->*operacao)();
  } catch (const bd::ErroBanco& e) {
    AvisaFalhaBanco(EFalhaBanco(codigo ? TErro::FormataMensagem(codigo, e.mensagem()) : prefixo + e.mensagem(),
                                Marca(lado), false));
  }
}

bool TColecaoTolv::ConfirmaOsDois() {
  const QString arquivo = m_bancoDeclaracao->arquivo();
  const ConfirmacaoDupla::Resultado r =
      ConfirmacaoDupla::Confirma(m_transacaoDeclaracao, *m_bancoDeclaracao, *m_bancoIndice, *m_transacaoIndice);
  switch (r.falha) {
    case ConfirmacaoDupla::Falha::Nenhuma:
      return true;
    case ConfirmacaoDupla::Falha::Indice:
      AvisaFalhaBanco(EFalhaBanco(
          QStringLiteral("Não foi possível salvar as alterações no banco Tolv. Mensagem retornada: ") + r.mensagem,
          EFalhaBanco::Lado::Indice, false));
      break;
    case ConfirmacaoDupla::Falha::Declaracao:
      AvisaFalhaBanco(EFalhaBanco(QStringLiteral("Não foi possível salvar as alterações. Mensagem retornada: ") + r.mensagem,
                                  EFalhaBanco::Lado::Declaracao, false));
      break;
    case ConfirmacaoDupla::Falha::Conclusao:
      // Kept: the next attachment of the database completes it, so this one goes first.
      DesconectaDeclaracao(arquivo);
      AvisaFalhaBanco(EFalhaBanco(
          FechaFrase(QStringLiteral("As alterações foram salvas, mas não puderam ser concluídas agora no banco de dados "
                                    "da declaração: serão concluídas quando a declaração for aberta novamente. "
                                    "Mensagem retornada: ") +
                     r.mensagem),
          EFalhaBanco::Lado::Declaracao, false));
      return true;
  }
  DesfazTransacao();
  return false;
}

void TColecaoTolv::Inicia(bd::Transacao& transacao, Lado lado) {
  try {
    transacao.inicia();
  } catch (const bd::ErroBanco& e) {
    AvisaFalhaBanco(
        EFalhaBanco(TErro::FormataMensagem(Mensagens::kFalhaIniciarTransacao, e.mensagem()), Marca(lado), false));
  }
}

void TColecaoTolv::ConfirmaTransacao() {
  Opera(m_transacaoIndice.get(), Lado::Indice, &bd::Transacao::commit,
        QStringLiteral("Não foi possível salvar as alterações no banco Tolv. Mensagem retornada: "), Mensagens::kSemErro);
  Opera(&m_transacaoDeclaracao, Lado::Declaracao, &bd::Transacao::commit,
        QStringLiteral("Não foi possível salvar as alterações. Mensagem retornada: "), Mensagens::kSemErro);
}

void TColecaoTolv::ConfirmaTransacaoRetendo() {
  Opera(m_transacaoIndice.get(), Lado::Indice, &bd::Transacao::commitRetendo,
        QStringLiteral("Não foi possível salvar as alterações no banco Tolv. Mensagem retornada: "), Mensagens::kSemErro);
  Opera(&m_transacaoDeclaracao, Lado::Declaracao, &bd::Transacao::commitRetendo,
        QStringLiteral("Não foi possível salvar as alterações. Mensagem retornada: "), Mensagens::kSemErro);
}

void TColecaoTolv::DesfazTransacao() {
  Opera(m_transacaoIndice.get(), Lado::Indice, &bd::Transacao::rollback, {}, Mensagens::kFalhaDesfazer);
  Opera(&m_transacaoDeclaracao, Lado::Declaracao, &bd::Transacao::rollback, {}, Mensagens::kFalhaDesfazer);
}

void TColecaoTolv::DesfazTransacaoRetendo() {
  Opera(m_transacaoIndice.get(), Lado::Indice, &bd::Transacao::rollbackRetendo, {}, Mensagens::kFalhaDesfazer);
  Opera(&m_transacaoDeclaracao, Lado::Declaracao, &bd::Transacao::rollbackRetendo, {}, Mensagens::kFalhaDesfazer);
}

void TColecaoTolv::IniciaTransacao() {
  auto inicia = [this](bd::Transacao* transacao, Lado lado) {
    if (transacao->ativa())
      ConfirmaTransacaoRetendo();
    else
      Inicia(*transacao, lado);
  };
  if (m_transacaoIndice) inicia(m_transacaoIndice.get(), Lado::Indice);
  if (m_transacaoDeclaracao.temConexao()) inicia(&m_transacaoDeclaracao, Lado::Declaracao);
}

void AtualizaStatusTolv(TColecaoTolv& colecao, TTolv& tolv, int status) {
  bd::Transacao* transacao = colecao.GetTransacaoIndice();
  if (!transacao || FalhasBanco::Indice()) return;
  bd::Procedimento procedimento(*transacao, QStringLiteral("ATUALIZA_IN_STATUS"));
  procedimento.param(QStringLiteral("IN_PF_PJ"), Tipo(tolv));
  procedimento.param(QStringLiteral("NR_PF_PJ"), tolv.GetContribuinte().GetBase());
  procedimento.param(QStringLiteral("AN_RETENCA"), tolv.GetAnoCalendario());
  procedimento.param(QStringLiteral("IN_STATUS"), status);
  if (TColecao::ExecutaProcedure(procedimento)) colecao.ConfirmaTransacao();
}

bool CnpjUsadoEmFundo(TColecaoTolv& colecao, TTolv& tolv) {
  bd::Transacao* transacao = colecao.GetTransacao();
  if (!transacao || !transacao->temConexao() || FalhasBanco::Alguma()) return false;
  bd::Consulta contagem(*transacao, QStringLiteral("SELECT COUNT(ft.nr_pf_pj) REGS\nFROM fontes ft\n"
                                                   "WHERE ft.fonte_dk <> 1\nAND ft.in_tipo = 0\n"
                                                   "AND ft.in_pf_pj = 2\nAND ft.nr_pf_pj = :NI"));
  contagem.param(QStringLiteral("NI"), tolv.GetContribuinte().GetBase());
  return colecao.AbreDataSet(contagem) && contagem.campo(QStringLiteral("REGS")).inteiro() > 0;
}

void AtualizaEncerramento(TColecao& colecao, const QDate& data) {
  bd::Transacao* transacao = colecao.GetTransacao();
  if (!transacao || !transacao->temConexao() || FalhasBanco::Alguma()) return;
  CursorEspera espera(Qt::BusyCursor);
  bd::Procedimento procedimento(*transacao, QStringLiteral("ATU_ENCERRAMENTO"));
  procedimento.param(QStringLiteral("Data_Encerramento"), data);
  if (TColecao::ExecutaProcedure(procedimento)) colecao.ConfirmaTransacao();
}
