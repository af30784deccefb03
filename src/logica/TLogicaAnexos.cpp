/*
 * Runs the annex screens of a declaration without widgets, in one of two modes: funds (kFundo
 * annexes) and court processes (kProcesso annexes, kept by number and court). m_anexo holds the
 * annex shown or being keyed, and m_dono holds the owner whose lines the optional m_linhas grid
 * edits. trocaDono copies the shown annex into the owner and reloads the grid, bracketed by
 * m_trocouDono(true) and m_trocouDono(false). m_quantidade is recounted from the collection, and
 * m_posicao follows browsing, lookups and stores to feed the counter. Questions go through
 * m_avisos, and identification refusals are thrown for the caller to show.
 */
#include "logica/TLogicaAnexos.h"

#include "nucleo/colecoes/TColecaoAnexo.h"
#include "nucleo/colecoes/TColecaoCodigoRetencao.h"
#include "nucleo/colecoes/TColecaoTolvItem.h"
#include "nucleo/mensagens/EAnexoInvalido.h"
#include "nucleo/mensagens/EColecaoError.h"
#include "nucleo/mensagens/Erros.h"
#include "nucleo/mensagens/Mensagens.h"
#include "nucleo/modelo/TAdvogadoAnexo.h"
#include "nucleo/modelo/TAnexoFC.h"
#include "nucleo/modelo/TCodigoRetencao.h"
#include "nucleo/modelo/TDeclaranteAnexo.h"
#include "nucleo/modelo/TTolv.h"
#include "nucleo/modelo/TTolvItem.h"
#include "nucleo/valores/Cnpj.h"

namespace {

// A number whose digits count 11 is treated as a CPF. It skips the root checks on other annex
// types and is refused for identification type 0.
constexpr int kTamanhoCpf = 11;
// What FundoMesmaRaiz answers when it has nothing to report; any other answer makes
// DefineCnpjFundo look the annex up and read its place.
const QString kSemErro = QStringLiteral("SemErro");

// Formats the message of `codigo` with `argumento` and asks it as a confirmation; callers compare
// the answer with RespostaAviso::Sim.
int pergunta(const Avisos& avisos, int codigo, const QString& argumento) {
  return avisos.MostraTexto(TErro::FormataMensagem(codigo, argumento), TipoAviso::Confirmacao);
}

}  // namespace

// The collection, the shown annex and the owner all take the mode's annex type. Both annexes share
// the declaration's error list, and in process mode their contributor is typed kNiProcesso.
TLogicaAnexos::TLogicaAnexos(TTolv& declaracao, Modo modo) : m_declaracao(&declaracao), m_modo(modo) {
  const int16_t tipo = EhProcesso() ? TAnexoFC::kProcesso : TAnexoFC::kFundo;
  m_colecao = std::make_unique<TColecaoAnexo>(declaracao);
  m_colecao->SetTipoAnexo(tipo);
  for (auto* anexo : {&m_anexo, &m_dono}) {
    *anexo = std::make_unique<TAnexoFC>(declaracao, tipo);
    (*anexo)->SetErros(declaracao.GetErros());
    if (EhProcesso()) (*anexo)->GetContribuinte().SetTipo(kNiProcesso);
  }
}

TLogicaAnexos::~TLogicaAnexos() = default;

// Checks what must be filled before the identification is accepted, returning the message and the
// field to focus; an empty Falta means nothing is missing. A process needs a number and a court
// (justica >= 0) but no name. A fund needs a CNPJ and a name.
TLogicaAnexos::Falta TLogicaAnexos::FaltaNaIdentificacao(Modo modo, const QString& numero, const QString& nome,
                                                          int justica) {
  if (modo == Modo::Processo) {
    if (numero.trimmed().isEmpty()) return {Mensagens::kProcessoObrigatorio, Campo::Numero};
    if (justica < 0) return {Mensagens::kJusticaInvalida, Campo::Justica};
    return {};
  }
  if (numero.trimmed().isEmpty()) return {Mensagens::kCnpjNaoInformado, Campo::Numero};
  if (nome.trimmed().isEmpty()) return {Mensagens::kNomeEmpresarialInvalido, Campo::Nome};
  return {};
}

// An annex without a stored key (FonteDK) has not been saved to the collection yet.
bool TLogicaAnexos::AnexoNovo() const { return m_anexo->GetFonteDK().isEmpty(); }

// Starts on a blank annex one past the stored ones, so with 3 stored the counter reads "4/4".
void TLogicaAnexos::Inicia() {
  RecontaAnexos();
  m_posicao = m_quantidade + 1;
}

void TLogicaAnexos::RecontaAnexos() {
  m_quantidade = EhProcesso() ? m_colecao->ContaProcessos() : m_colecao->ContaAnexos(TAnexoFC::kFundo);
}

// A new annex shows the place it would take (3 stored: "4/4"); a stored one shows its place over
// the count, e.g. "2/3".
QString TLogicaAnexos::Contador() const {
  if (AnexoNovo()) return QStringLiteral("%1/%1").arg(m_quantidade + 1);
  return QStringLiteral("%1/%2").arg(m_posicao).arg(m_quantidade);
}

void TLogicaAnexos::TrocaDono() { trocaDono(false); }

// Unforced, nothing happens when the shown annex is stored and is already the owner. Otherwise the
// owner is cleared and takes the shown annex and its court, the grid reloads the owner's lines,
// and in process mode the line code follows the court.
void TLogicaAnexos::trocaDono(bool forcado) {
  if (!forcado && !m_anexo->GetFonteDK().isEmpty() && m_anexo->GetFonteDK() == m_dono->GetFonteDK()) return;
  if (m_trocouDono) m_trocouDono(true);
  m_dono->LimparParaOutraFonte();
  m_anexo->Atribui(*m_dono);
  m_dono->SetTipoProcesso(m_anexo->GetTipoProcesso());
  if (m_linhas) m_linhas->CarregaItens();
  if (EhProcesso() && m_linhas) FixaCodigoProcesso(CodigoDaJustica(m_anexo->GetTipoProcesso()));
  if (m_trocouDono) m_trocouDono(false);
}

// The place among the processes comes with the lookup by number and court.
void TLogicaAnexos::buscaPosicaoProcesso() {
  // Works on a copy, so the shown annex keeps what was typed; only the found place is taken back.
  TAnexoFC posicao(*m_declaracao, TAnexoFC::kProcesso);
  posicao.GetContribuinte().SetTipo(kNiProcesso);
  m_anexo->Atribui(posicao);
  posicao.SetTipoProcesso(m_anexo->GetTipoProcesso());
  if (m_colecao->BuscaProcesso(posicao)) m_anexo->SetPosicao(posicao.GetPosicao());
}

// A process keeps a zero-based place, so stored 2 shows as 3; a fund asks the collection for its
// place.
void TLogicaAnexos::carregaPosicao() {
  if (EhProcesso())
    m_posicao = m_anexo->GetPosicao() + 1;
  else
    m_posicao = m_colecao->PosicaoFundo(*m_anexo);
}

// The grid's pending line must be stored first; a non-zero result is reported and nothing changes.
// Then the shown annex is blanked without a court, the owner is forced to follow it, and the place
// becomes one past the count.
bool TLogicaAnexos::Inclui() {
  if (m_linhas) {
    const int r = m_linhas->SalvaTolvItem();
    if (r != 0) {
      m_linhas->Reporta(r);
      return false;
    }
  }
  m_anexo->LimpaAnexo();
  if (EhProcesso()) m_anexo->GetContribuinte().SetTipo(kNiProcesso);
  m_anexo->SetTipoProcesso(TAnexoFC::kSemJustica);
  trocaDono(true);
  m_posicao = m_quantidade + 1;
  return true;
}

// Browses on a working copy from the shown annex's key, so a move that finds nothing leaves the
// shown annex untouched; the grid may refuse to leave its line. "PRI" sets place 1 and "ULT" the
// count. From a new annex, any direction sets the place to the count (e.g. 3 of 3). Otherwise
// "NEXT" adds one and any other direction takes one away.
void TLogicaAnexos::Move(const QString& direcao) {
  if (m_linhas && !m_linhas->DeixaLinha()) return;
  const QString antes = m_anexo->GetFonteDK();
  TAnexoFC trabalho(*m_declaracao, m_anexo->GetTipoAnexo());
  if (EhProcesso()) trabalho.GetContribuinte().SetTipo(kNiProcesso);
  trabalho.SetFonteDK(antes);
  if (EhProcesso())
    m_colecao->NavegaProcesso(trabalho, direcao);
  else
    m_colecao->NavegaFundo(trabalho, direcao);
  // Nothing in that direction: the annex stays.
  if (trabalho.GetFonteDK().isEmpty() || (trabalho.GetFonteDK() == antes && !antes.isEmpty())) return;
  // Browsing changes no count: the one kept since the last store or deletion holds.
  if (direcao == u"PRI")
    m_posicao = 1;
  else if (direcao == u"ULT")
    m_posicao = m_quantidade;
  else if (antes.isEmpty())
    m_posicao = m_quantidade;
  else
    m_posicao += direcao == u"NEXT" ? 1 : -1;
  // The found annex replaces the shown one, unmodified, and the owner follows unless it already is
  // that annex.
  m_anexo->LimpaAnexo();
  trabalho.Atribui(*m_anexo);
  m_anexo->SetTipoProcesso(trabalho.GetTipoProcesso());
  m_anexo->GetIdentificacao().SetModificado(false);
  TrocaDono();
}

// Fails on a blank key, a grid line that cannot be left, a key not found, or an annex of the other
// type. For a process, the place comes from the lookup by number and court before carregaPosicao
// reads it.
bool TLogicaAnexos::Posiciona(const QString& chave) {
  if (chave.trimmed().isEmpty()) return false;
  if (m_linhas && !m_linhas->DeixaLinha()) return false;
  TAnexoFC trabalho(*m_declaracao, m_anexo->GetTipoAnexo());
  if (EhProcesso()) trabalho.GetContribuinte().SetTipo(kNiProcesso);
  trabalho.SetFonteDK(chave.trimmed());
  // Straight by its key: a hit among a hundred thousand processes must not read them all.
  if (!m_colecao->BuscaPorChave(trabalho) ||
      trabalho.GetIdentificacao().GetTipoIdentificacao() != m_anexo->GetTipoAnexo())
    return false;
  m_anexo->LimpaAnexo();
  if (EhProcesso()) m_anexo->GetContribuinte().SetTipo(kNiProcesso);
  trabalho.Atribui(*m_anexo);
  m_anexo->SetTipoProcesso(trabalho.GetTipoProcesso());
  m_anexo->GetIdentificacao().SetModificado(false);
  if (EhProcesso()) buscaPosicaoProcesso();
  carregaPosicao();
  TrocaDono();
  return true;
}

// Only a stored annex can be deleted, and only after the user answers Sim.
bool TLogicaAnexos::Exclui() {
  if (AnexoNovo()) return false;
  TContribuinte& id = m_anexo->GetContribuinte();
  // A process deletion is confirmed whatever the calendar year: it takes all the lines with it.
  const int resposta = EhProcesso() ? pergunta(m_avisos, Mensagens::kConfirmaExclusaoProcesso,
                                               id.GetNome().GetValor().trimmed() + QStringLiteral(" ( ") +
                                                   id.GetNiFormatado() + QStringLiteral(" )"))
                                    : pergunta(m_avisos, Mensagens::kConfirmaExclusaoFundo,
                                               id.GetNiFormatado() + QStringLiteral(" - ") + id.GetNome().GetValor());
  if (resposta != RespostaAviso::Sim) return false;
  // Pending edits in the grid are undone before the owner's lines are deleted.
  if (m_linhas) m_linhas->Desfaz();
  if (m_trocouDono) m_trocouDono(true);
  // The owner's lines are the ones going: the collection over them goes first (its statements
  // serve the owner shown next).
  m_dono->LimparParaOutraFonte();
  m_colecao->ExcluiAnexo(*m_anexo);
  m_anexo->LimpaAnexo();
  if (EhProcesso()) m_anexo->GetContribuinte().SetTipo(kNiProcesso);
  m_anexo->SetTipoProcesso(TAnexoFC::kSemJustica);
  RecontaAnexos();
  m_declaracao->CarregaResumos();
  // With no annex left, a blank one shows at place 1 (counter "1/1"). Otherwise the last stored
  // annex is shown, and if browsing found nothing the owner is still forced onto the blank annex.
  if (m_quantidade == 0) {
    m_posicao = 1;
    trocaDono(true);
  } else {
    Move(QStringLiteral("ULT"));
    if (AnexoNovo()) trocaDono(true);
  }
  return true;
}

// Restates the generic missing or invalid NI messages in CNPJ terms; any other error keeps its own
// message.
Aviso TLogicaAnexos::AvisoErroCnpj(const TErro& erro) {
  if (erro.Codigo() == Mensagens::kNiObrigatorio)
    return Aviso::DeErro(TErro::TextoMensagem(Mensagens::kCnpjNaoInformado), TipoAviso::Erro);
  if (erro.Codigo() == Mensagens::kCpfCnpjInvalido)
    return Aviso::DeErro(TErro::TextoMensagem(Mensagens::kCnpjInvalido), TipoAviso::Erro);
  return Aviso::DoErro(erro);
}

// Refusals here are thrown, not returned. A number that belongs to an operator is only shown as an
// error when the declaration's GetInAdmFC is non-zero, and the annex keeps it.
void TLogicaAnexos::DefineCnpjFundo(const QString& texto) {
  TDeclaranteAnexo& id = m_anexo->GetIdentificacao();
  id.SetNi(texto);
  const QString digitos = id.GetNiDigitos();
  if (m_declaracao->GetInAdmFC() != 0 && !digitos.isEmpty() && m_colecao->ExisteOperadora(id.GetBase()))
    m_avisos.Exibe(TErro::FormataMensagem(Mensagens::kCnpjDeOperadora, id.GetNiFormatado()), TipoAviso::Erro);
  const bool tamanhoCpf = digitos.size() == kTamanhoCpf;
  // From GetAnoApos2005 on, the number must be a valid CNPJ and its root must not be an office's.
  // Before that, a number that is not CPF-length must not have a root used by the other annex
  // type.
  if (m_declaracao->GetAnoApos2005()) {
    if (TCnpj::ValidaCnpj(digitos, true, false) != 0)
      throw EAnexoInvalido::CreateCompleto(Mensagens::kCpfCnpjInvalido, digitos, 1, TErro::kBotaoOk, 0);
    if (m_colecao->EscritorioComRaiz(id.GetRaiz()))
      throw EAnexoInvalido::CreateCompleto(Mensagens::kRaizDeEscritorio, id.GetNiFormatado().left(10), 1,
                                           TErro::kBotaoOk, 0);
  } else if (!tamanhoCpf && m_colecao->RaizEmOutroTipo(*m_anexo)) {
    throw EAnexoInvalido::CreateCompleto(
        id.GetTipoIdentificacao() == 1 ? Mensagens::kRaizDeFundo : Mensagens::kRaizDeEscritorio,
        id.GetNiFormatado().left(10), 1, TErro::kBotaoOk, 0);
  }
  if (tamanhoCpf && id.GetTipoIdentificacao() == 0)
    throw EAnexoInvalido::CreateCompleto(Mensagens::kSoPessoaJuridica, id.GetNiFormatado(), 1, TErro::kBotaoOk, 0);
  // When FundoMesmaRaiz reports something, the annex is looked up in the collection and its place
  // read anew.
  if (m_colecao->FundoMesmaRaiz(digitos) != kSemErro) {
    m_colecao->BuscaAnexo(*m_anexo);
    carregaPosicao();
  }
}

// The name is set only when it differs, then the whole contributor is validated and any failure
// thrown with its code.
void TLogicaAnexos::DefineNomeFundo(const QString& nome) {
  TContribuinte& id = m_anexo->GetContribuinte();
  if (id.GetNome().GetValor() != nome) id.GetNome().SetValor(nome);
  const int r = id.ValidaContribuinte();
  if (r != 0) throw EContribuinteInvalido::CreateCompleto(uint16_t(r), {}, 1, TErro::kBotaoOk, 0);
}

// Invalid data, or a process without a court, is not stored. A changed or new annex is saved in
// its mode's way, then the count is redone and the place read again. A collection error is shown
// and answers false. Otherwise the result is true only when the annex ends up stored.
bool TLogicaAnexos::SalvaIdentificacao() {
  TContribuinte& id = m_anexo->GetContribuinte();
  if (id.ValidaContribuinte() != 0) return false;
  if (EhProcesso() && m_anexo->GetTipoProcesso() == TAnexoFC::kSemJustica) return false;
  try {
    if (id.GetModificado() || AnexoNovo()) {
      if (EhProcesso())
        m_colecao->SalvaProcesso(*m_anexo);
      else
        m_colecao->SalvaAnexo(*m_anexo);
      id.SetModificado(false);
      RecontaAnexos();
      if (EhProcesso()) buscaPosicaoProcesso();
      carregaPosicao();
    }
    TrocaDono();
  } catch (const EColecaoError& e) {
    m_avisos.Mostra(e);
    return false;
  }
  return !AnexoNovo();
}

// Starts a blank annex with the typed number and court. Courts 0 to 2 are kept, anything else
// becomes kSemJustica and sets no code. The result is true only when a stored process with that
// number and court is found, loaded with its place and count, and made the owner; otherwise the
// typed annex stays new.
bool TLogicaAnexos::DefineNumeroProcesso(const QString& texto, int justica) {
  m_anexo->LimpaAnexo();
  TDeclaranteAnexo& id = m_anexo->GetIdentificacao();
  id.SetTipo(kNiProcesso);
  id.SetNi(texto);
  m_anexo->SetTipoProcesso(justica >= 0 && justica <= 2 ? uint8_t(justica) : TAnexoFC::kSemJustica);
  if (justica >= 0 && justica <= 2) FixaCodigoProcesso(CodigoDaJustica(justica));
  // Before GetAnoApos2005, a non-CPF-length root used by the other annex type is refused.
  if (!m_declaracao->GetAnoApos2005() && id.GetNiDigitos().size() != kTamanhoCpf && m_colecao->RaizEmOutroTipo(*m_anexo))
    throw EAnexoInvalido::CreateCompleto(
        id.GetTipoIdentificacao() == 0 ? Mensagens::kRaizDeEscritorio : Mensagens::kRaizDeFundo,
        id.GetNiFormatado().left(10), 1, TErro::kBotaoOk, 0);
  if (id.GetNiDigitos().isEmpty() || m_anexo->GetTipoProcesso() == TAnexoFC::kSemJustica) return false;
  if (!m_colecao->BuscaProcesso(*m_anexo)) return false;
  id.SetModificado(false);
  m_colecao->BuscaAnexo(*m_anexo);
  carregaPosicao();
  RecontaAnexos();
  TrocaDono();
  return true;
}

// Maps a court index (0 to 2) to the code its lines use; any other index gives an empty code,
// which FixaCodigoProcesso maps back to kSemJustica.
QString TLogicaAnexos::CodigoDaJustica(int justica) {
  switch (justica) {
    case 0:
      return QStringLiteral("5928");
    case 1:
      return QStringLiteral("5936");
    case 2:
      return QStringLiteral("1895");
    default:
      return {};
  }
}

// The court is derived back from the code and set on both annexes, then the grid shows the code.
void TLogicaAnexos::FixaCodigoProcesso(const QString& codigo) {
  int justica = TAnexoFC::kSemJustica;
  for (int j = 0; j <= 2; ++j)
    if (CodigoDaJustica(j) == codigo) justica = j;
  m_anexo->SetTipoProcesso(uint8_t(justica));
  m_dono->SetTipoProcesso(uint8_t(justica));
  if (!m_linhas) return;
  TTolvItem& linha = m_linhas->Linha();
  TCodigoRetencao& atual = linha.GetCodigoRetencao();
  m_linhas->SetTextoCodigo(codigo);
  // An empty code, or one the line already has, changes nothing more.
  if (codigo.isEmpty() || atual.GetCodigo().trimmed() == codigo) return;
  // A stored line keeps its code until the court change rewrites it; a line being keyed takes
  // the court's code at once.
  if (!m_linhas->LinhaNova()) return;
  // The line's code is completed with the declaration's calendar year and annex "2", then looked
  // up in the owner's code collection.
  atual.SetCodigo(codigo);
  atual.SetAno(m_declaracao->GetAnoCalendario());
  atual.SetAnexo(QStringLiteral("2"));
  m_dono->GetColecaoCodigoRetencao().BuscaCodigo(atual);
}

// Without a number nothing happens. A new or courtless process, or a court without a code, just
// takes the court. If another stored process has the same number under the new court, that one is
// shown instead. Otherwise the stored lines are rewritten with the new code, and only a successful
// rewrite saves the new court; a failure keeps the previous one.
TLogicaAnexos::ResultadoJustica TLogicaAnexos::MudaJustica(int justica, int naEntrada, const Progresso& progresso) {
  TDeclaranteAnexo& id = m_anexo->GetIdentificacao();
  if (id.GetNiDigitos().isEmpty()) return ResultadoJustica::SemNumero;
  const QString codigo = CodigoDaJustica(justica);
  if (m_anexo->GetTipoProcesso() == TAnexoFC::kSemJustica || AnexoNovo()) {
    FixaCodigoProcesso(codigo);
    return ResultadoJustica::Fixada;
  }
  if (codigo.isEmpty()) {
    FixaCodigoProcesso(codigo);
    return ResultadoJustica::Fixada;
  }
  const uint8_t anterior = m_anexo->GetTipoProcesso();
  // A keyless copy under the new court asks whether that number and court are already stored.
  TAnexoFC outro(*m_declaracao, TAnexoFC::kProcesso);
  outro.GetContribuinte().SetTipo(kNiProcesso);
  m_anexo->Atribui(outro);
  outro.SetTipoProcesso(uint8_t(justica));
  outro.SetFonteDK({});
  if (m_colecao->BuscaProcesso(outro)) return Posiciona(outro.GetFonteDK()) ? ResultadoJustica::OutroProcesso
                                                                             : ResultadoJustica::Recusada;
  // The court it had on entry, or the stored one, needs no rewrite.
  if (justica == naEntrada || justica == anterior) return ResultadoJustica::Fixada;
  if (m_linhas && !m_linhas->DeixaLinha()) return ResultadoJustica::Recusada;
  // The owner's lines are read anew after the rewrite; nobody holds them meanwhile.
  if (m_trocouDono) m_trocouDono(true);
  m_dono->LiberaItens();
  bool regravou = false;
  try {
    regravou = m_dono->GetItens().RegravaCodigo(codigo, progresso);
  } catch (const TErro& e) {
    m_avisos.Mostra(e);
  }
  if (regravou) {
    m_anexo->SetTipoProcesso(uint8_t(justica));
    // The process is saved only after its lines carry the new code, so the stored court matches
    // them.
    m_colecao->SalvaProcesso(*m_anexo);
    m_anexo->GetIdentificacao().SetModificado(false);
  } else {
    m_anexo->SetTipoProcesso(anterior);
  }
  m_dono->SetTipoProcesso(m_anexo->GetTipoProcesso());
  if (m_linhas) m_linhas->CarregaItens();
  FixaCodigoProcesso(CodigoDaJustica(m_anexo->GetTipoProcesso()));
  if (m_trocouDono) m_trocouDono(false);
  return regravou ? ResultadoJustica::Regravada : ResultadoJustica::Recusada;
}

// Validates the lawyer against the declaration. When the annex's own number is not CPF-length, a
// lawyer the collection reports as a fund is refused. Any refusal clears the lawyer and is
// rethrown.
void TLogicaAnexos::DefineAdvogado(const QString& texto) {
  TAdvogadoAnexo& advogado = m_anexo->GetAdvogado();
  try {
    advogado.ValidaAdvogado(texto, *m_declaracao);
    if (m_anexo->GetIdentificacao().GetNiDigitos().size() != kTamanhoCpf && m_colecao->AdvogadoEhFundo(*m_anexo))
      throw EAnexoInvalido::CreateCompleto(Mensagens::kRaizDeFundoNoAdvogado, advogado.GetNiFormatado(), 1,
                                           TErro::kBotaoOk, 0);
  } catch (const TErro&) {
    advogado.LimpaAdvogado();
    throw;
  }
}

// Looks the lawyer up first as a beneficiary, then as a known lawyer; the answer is empty without
// a number or when neither lookup knows it.
QString TLogicaAnexos::NomeConhecidoAdvogado() {
  const TAdvogadoAnexo& advogado = m_anexo->GetAdvogado();
  if (advogado.GetNiDigitos().isEmpty()) return {};
  QString nome = m_colecao->BuscaNomeBeneficiario(advogado.GetTipo(), advogado.GetBase());
  if (nome.isEmpty()) nome = m_colecao->BuscaNomeAdvogado(advogado.GetTipo(), advogado.GetBase());
  return nome;
}

// A valid, modified name is saved at once for a stored annex; a new annex keeps it until its
// identification is stored.
void TLogicaAnexos::DefineNomeAdvogado(const QString& nome) {
  TAdvogadoAnexo& advogado = m_anexo->GetAdvogado();
  if (advogado.GetNome().GetValor() != nome) advogado.GetNome().SetValor(nome);
  if (advogado.ValidaContribuinte() != 0 || !advogado.GetModificado() || AnexoNovo()) return;
  m_colecao->SalvaProcesso(*m_anexo);
  advogado.SetModificado(false);
}

// Needs a lawyer with a number and a Sim answer. A stored annex is saved at once without the
// lawyer; a new one just drops it.
bool TLogicaAnexos::ExcluiAdvogado() {
  TAdvogadoAnexo& advogado = m_anexo->GetAdvogado();
  if (advogado.GetNiDigitos().isEmpty()) return false;
  if (pergunta(m_avisos, Mensagens::kConfirmaExclusaoAdvogado,
               advogado.GetNiFormatado() + QStringLiteral(" - ") + advogado.GetNome().GetValor()) != RespostaAviso::Sim)
    return false;
  advogado.LimpaAdvogado();
  if (!AnexoNovo()) m_colecao->SalvaAnexo(*m_anexo);
  return true;
}
