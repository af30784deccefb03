/*
 * Holds the lines logic for one owner of a declaration (the declarant, a fund annex or a process
 * annex): a single working line built over the owner, which is edited, validated, stored through
 * the owner's item collection and moved among the stored lines. CarregaItens must run first,
 * because the navigation and save paths use the collection and the line it creates. Leaving a line
 * always goes through DeixaLinha: AtualizaCodigo commits the code box text, SalvaTolvItem writes
 * the line, and Reporta shows any refusal not shown yet. The counter (m_posicao, m_total,
 * m_contador) is recomputed after each move, and the optional callbacks tell the page what to
 * focus, redraw or show.
 */
#include "logica/TLogicaBeneficiarios.h"

#include <algorithm>
#include <initializer_list>

#include "nucleo/colecoes/TColecao.h"
#include "nucleo/colecoes/TColecaoCodigoRetencao.h"
#include "nucleo/colecoes/TColecaoTolvItem.h"
#include "nucleo/mensagens/EColecaoError.h"
#include "nucleo/mensagens/Erros.h"
#include "nucleo/mensagens/Mensagens.h"
#include "nucleo/modelo/TTolv.h"
#include "nucleo/modelo/TTolvAnexo.h"
#include "nucleo/modelo/TTolvItem.h"
#include "nucleo/valores/Ni.h"
#include "plataforma/bd/Consulta.h"

namespace {

// The help passed, with an OK and a Help button, for the two validity refusals kVigencia8045 and
// kVigenciaEncerrada.
constexpr int kAjudaVigencia = 50600;
// A refusal already shown where it happened (a report date that is no date).
constexpr int kRecusaMostrada = -1;

// The codes whose withheld column holds amounts retained that are no income tax.
const QString kCodigosValorRetido[] = {
    QStringLiteral("3746"), QStringLiteral("3770"), QStringLiteral("4085"), QStringLiteral("4397"),
    QStringLiteral("4407"), QStringLiteral("4409"), QStringLiteral("5952"), QStringLiteral("5960"),
    QStringLiteral("5979"), QStringLiteral("5987"), QStringLiteral("6147"), QStringLiteral("6175"),
    QStringLiteral("6188"), QStringLiteral("6190"), QStringLiteral("6228"), QStringLiteral("6230"),
    QStringLiteral("6243"), QStringLiteral("6256"), QStringLiteral("8739"), QStringLiteral("8767"),
    QStringLiteral("8850"), QStringLiteral("8863"), QStringLiteral("9060")};

// Formats the catalogue message with its argument and returns the answer from MostraTexto; Exclui
// compares that answer with RespostaAviso::Sim.
int mostra(const Avisos& avisos, int codigo, const QString& argumento, int tipo, int ajuda = 0,
           int botoes = TErro::kBotaoOk) {
  return avisos.MostraTexto(TErro::FormataMensagem(codigo, argumento), tipo, ajuda, botoes);
}

// Membership in a short literal list: entre(8, {0, 1, 2, 8}) is true and entre(3, {0, 1, 2, 8}) is
// false.
bool entre(int valor, std::initializer_list<int> valores) {
  return std::find(valores.begin(), valores.end(), valor) != valores.end();
}

// Stops at the first month, from 1 to kMeses, whose internal value is not zero.
bool serieComValor(const TSerieMensal& serie) {
  for (int mes = 1; mes <= TSerieMensal::kMeses; ++mes)
    if (!serie.Mes(mes).GetValorInterno().ehZero()) return true;
  return false;
}

// Any amount keyed into the line, in any series or annual value.
bool temValores(TTolvItem& l) {
  using R = TRendimentosTributaveis;
  // The taxable and sub judice parts share the series count of TRendimentosTributaveis, so both
  // are checked at each index.
  for (int s = 0; s < R::kSeries; ++s)
    if (serieComValor(l.GetTributaveis().GetSerie(R::Serie(s))) ||
        serieComValor(l.GetSubJudice().GetSerie(R::Serie(s))))
      return true;
  for (int s = 0; s < TRendimentosIsentos::kSeries; ++s)
    if (serieComValor(l.GetIsentos().GetSerie(TRendimentosIsentos::Serie(s)))) return true;
  // What is left after the series: the sub judice deposits, both compensation years and the three
  // annual exempt values.
  TRendimentosIsentos& i = l.GetIsentos();
  return serieComValor(l.GetSubJudice().GetDepositos()) || serieComValor(l.GetCompensacao().GetSerieAnoAtual()) ||
         serieComValor(l.GetCompensacao().GetSerieAnoAnterior()) || !i.GetAnualOutros().GetValorInterno().ehZero() ||
         !i.GetAnualLucrosDiv96().GetValorInterno().ehZero() || !i.GetAnualTitularSocio().GetValorInterno().ehZero();
}

}  // namespace

// Builds the page's rules from the code's flags, the beneficiary's and declarant's NI types, the
// nature and the inCopa flag. The name limit is 60 for a CPF beneficiary and 150 otherwise.
TLogicaBeneficiarios::Regras TLogicaBeneficiarios::CalculaRegras(const TCodigoRetencao& codigo,
                                                                 uint8_t tipoBeneficiario, uint8_t tipoDeclarante,
                                                                 int natureza, bool inCopa) {
  Regras r;
  const QString cod = codigo.GetCodigo().trimmed();
  const bool pessoa = tipoBeneficiario == kNiCpf;
  const bool empresa = tipoBeneficiario == kNiCnpj;
  const QString& pfPj = codigo.GetPfPjAmbos();
  r.limiteNome = pessoa ? 60 : 150;
  // Deductions are copied only for codes that are not "J" and are not an "A" code with a CNPJ
  // beneficiary. An "A" code with a CPF beneficiary gets them; the same code with a CNPJ keeps the
  // defaults.
  if (!(pfPj == u"J" || (pfPj == u"A" && empresa))) {
    r.deducao = codigo.GetDeducaoAnexo();
    r.deducaoPO = codigo.GetDeducaoPO();
    r.deducaoPP = codigo.GetDeducaoPP();
    r.deducaoDP = codigo.GetDeducaoDP();
    r.deducaoPA = codigo.GetDeducaoPA();
    r.multiLinha = r.deducaoPO || r.deducaoPP || r.deducaoDP || r.deducaoPA;
  }
  r.isentos = {codigo.GetIsentoRip65(), codigo.GetIsentoBolsa(), codigo.GetIsentoDac(),
               codigo.GetIsentoPdv(),   codigo.GetIsentoAp(),    codigo.GetIsentoCopa()};
  // Computed from the six flags as the code gives them, before indexes 5 and 1 are overwritten
  // below, so this order has to stay.
  r.semIsentosMensais = std::none_of(r.isentos.begin(), r.isentos.end(), [](bool b) { return b; });
  // Indexes 5 and 1 ignore the code's own flags: index 5 holds only when inCopa is set and the
  // code is "0588"; index 1 holds only for natures 0, 1, 2 or 8 with "0561" or "0588".
  r.isentos[5] = inCopa && cod == u"0588";
  r.isentos[1] = entre(natureza, {0, 1, 2, 8}) && (cod == u"0561" || cod == u"0588");
  r.decimoTerceiro = codigo.GetDecimoTerceiro() && pessoa;
  // Needs all four: a code, a CNPJ declarant, a CPF beneficiary and the code's flag.
  r.molestia = !cod.isEmpty() && tipoDeclarante == kNiCnpj && pessoa && codigo.GetIsentoMolestia();
  // Compensation and exempt income apply only to a CPF beneficiary; any other type keeps the
  // defaults.
  if (pessoa) {
    r.compensacaoExigibilidade = codigo.GetSubJudice();
    r.rendimentosIsentos = codigo.GetAdmiteIsentos();
  }
  r.anualLucrosTitular = codigo.GetIsentoLucroTitular();
  r.anualOutros = codigo.GetIsentoOutros();
  // The annual values need the code to admit exempt income and to have at least one of the two
  // annual flags.
  r.anuais = codigo.GetAdmiteIsentos() && (r.anualLucrosTitular || r.anualOutros);
  r.tituloRetido = TituloRetido(cod, false);
  return r;
}

// Picks the title by the trimmed code's presence in kCodigosValorRetido. With duasLinhas each
// space becomes '\r', so "Valor Retido" turns into "Valor\rRetido".
QString TLogicaBeneficiarios::TituloRetido(const QString& codigo, bool duasLinhas) {
  const bool valor = std::find(std::begin(kCodigosValorRetido), std::end(kCodigosValorRetido), codigo.trimmed()) !=
                     std::end(kCodigosValorRetido);
  QString titulo = valor ? QStringLiteral("Valor Retido") : QStringLiteral("Imposto Retido");
  if (duasLinhas) titulo.replace(u' ', u'\r');
  return titulo;
}

// Keeps only pointers, so the declaration and the owner must outlive the object; there is no line
// until CarregaItens.
TLogicaBeneficiarios::TLogicaBeneficiarios(TTolv& declaracao, TTolvAnexo& dono, Modo modo)
    : m_declaracao(&declaracao), m_dono(&dono), m_modo(modo) {}

TLogicaBeneficiarios::~TLogicaBeneficiarios() = default;

// Both page callbacks are optional; unset, focusing and redrawing do nothing.
void TLogicaBeneficiarios::foca(Campo campo) {
  if (m_foca) m_foca(campo);
}

void TLogicaBeneficiarios::redesenha() {
  if (m_redesenha) m_redesenha();
}

// "0" in declarant mode. Otherwise "2" for a process line and "1" for anything else, including
// when there is no line yet.
QString TLogicaBeneficiarios::anexoCodigo() const {
  if (m_modo == Modo::Declarante) return QStringLiteral("0");
  return m_linha && m_linha->GetLinhaProcesso() == 1 ? QStringLiteral("2") : QStringLiteral("1");
}

// Both flags have to be cleared, since LinhaModificada reads the line's and the beneficiary's.
void TLogicaBeneficiarios::zeraModificados() {
  m_linha->SetModificado(false);
  m_linha->GetBeneficiario().SetModificado(false);
}

// Takes the owner's collection and makes a blank line for it; in process mode the identification
// type and the process flag are 1. Every counter and code-box field is reset, including
// m_avisoAno, so the information message of SaiCodigo can be shown again after this.
void TLogicaBeneficiarios::CarregaItens() {
  m_itens = &m_dono->GetItens();
  m_itens->SetModoLista(false);
  m_linha = std::make_unique<TTolvItem>(*m_declaracao, *m_dono);
  // "1" when the owner is an FC annex, "0" otherwise.
  m_linha->SetIndicadorAnexo(m_dono->EhAnexoFC() ? QStringLiteral("1") : QStringLiteral("0"));
  m_linha->SetErros(m_declaracao->GetErros());
  const int16_t processo = m_modo == Modo::Processo ? 1 : 0;
  m_linha->GetBeneficiario().SetTipoIdentificacao(processo);
  m_linha->SetLinhaProcesso(processo);
  m_linha->Limpa();
  zeraModificados();
  m_textoCodigo.clear();
  m_codigoAnterior.clear();
  m_posicao = m_total = 0;
  m_posicaoConhecida = false;
  m_avisoAno = false;
  AtualizaContador();
}

// A line with no item key has not been stored yet; with no line at all, the answer is also new.
bool TLogicaBeneficiarios::LinhaNova() const { return !m_linha || m_linha->GetTolvItemDK().isEmpty(); }

bool TLogicaBeneficiarios::LinhaModificada() const {
  return m_linha && (m_linha->GetModificado() || m_linha->GetBeneficiario().GetModificado());
}

// A blank code is replaced by an empty TCodigoRetencao, and a missing line gives the beneficiary
// type kNiIndefinido.
TLogicaBeneficiarios::Regras TLogicaBeneficiarios::RegrasAtuais() const {
  const TCodigoRetencao vazio;
  const bool temCodigo = m_linha && !m_linha->GetCodigoRetencao().GetCodigo().trimmed().isEmpty();
  return CalculaRegras(temCodigo ? m_linha->GetCodigoRetencao() : vazio,
                       m_linha ? m_linha->GetBeneficiario().GetTipo() : uint8_t(kNiIndefinido),
                       m_declaracao->GetContribuinte().GetTipo(), m_declaracao->GetCodigoNatureza(),
                       m_declaracao->GetInCopa() != 0);
}

// Reads the code list once per key (year, annex "0" or "1", nature, process flag) and caches it;
// m_leiturasCodigos counts the reads. When the index database is missing or failed, an empty list
// is cached for that key and is not read again.
const std::vector<TLogicaBeneficiarios::ItemCodigo>& TLogicaBeneficiarios::Codigos(uint8_t tipoBeneficiario) {
  const int processo = m_modo == Modo::Processo ? 1 : 0;
  const QString anexo = m_modo == Modo::Declarante ? QStringLiteral("0") : QStringLiteral("1");
  const ChaveLista chave{m_declaracao->GetAnoCalendario(), anexo, int(m_declaracao->GetCodigoNatureza()), processo};
  auto lista = m_listas.find(chave);
  if (lista == m_listas.end()) {
    std::vector<ItemCodigo> itens;
    if (!FalhasBanco::Indice() && TColecao::GetBancoIndice()) {
      bd::Consulta consulta;
      TColecaoCodigoRetencao::AbreCodigos(*m_declaracao, consulta, anexo, processo);
      ++m_leiturasCodigos;
      for (; consulta.aberta() && !consulta.eof(); consulta.proximo())
        itens.push_back({consulta.campo(QStringLiteral("COD_RETENCAO")).texto().trimmed(),
                         consulta.campo(QStringLiteral("RESUMO")).texto().trimmed(),
                         consulta.campo(QStringLiteral("PF_PJ_AMBOS")).texto().trimmed()});
      consulta.fecha();
    }
    lista = m_listas.emplace(chave, std::move(itens)).first;
  }
  // Any type other than CPF or CNPJ gets the whole list.
  if (tipoBeneficiario != kNiCpf && tipoBeneficiario != kNiCnpj) return lista->second;
  // The filtered lists are cached per list key and type: a CPF beneficiary keeps the "F" and "A"
  // codes, a CNPJ one the "J" and "A" codes.
  const std::pair<ChaveLista, int> chaveTipo{chave, tipoBeneficiario};
  auto filtrada = m_listasTipo.find(chaveTipo);
  if (filtrada == m_listasTipo.end()) {
    const QString letra = tipoBeneficiario == kNiCpf ? QStringLiteral("F") : QStringLiteral("J");
    std::vector<ItemCodigo> itens;
    for (const ItemCodigo& item : lista->second)
      if (item.pfPjAmbos == u"A" || item.pfPjAmbos == letra) itens.push_back(item);
    filtrada = m_listasTipo.emplace(chaveTipo, std::move(itens)).first;
  }
  return filtrada->second;
}

// Looks in the unfiltered list; a blank or unknown code gives an empty summary.
QString TLogicaBeneficiarios::Resumo(const QString& codigo) {
  const QString procurado = codigo.trimmed();
  if (procurado.isEmpty()) return {};
  for (const ItemCodigo& item : Codigos(kNiIndefinido))
    if (item.codigo == procurado) return item.resumo;
  return {};
}

// Leaves the counter empty while there is no collection or line, or the owner has no key.
void TLogicaBeneficiarios::AtualizaContador() {
  if (!m_itens || !m_linha || m_dono->GetFonteDK().isEmpty()) {
    m_contador.clear();
    return;
  }
  const QString& fonte = m_dono->GetFonteDK();
  m_total = m_itens->TotalBeneficiarios(fonte);
  // The stored position is asked for only when it is not known; after a move it was set by the
  // move itself.
  if (!LinhaNova()) {
    // A move knows where it went; only a save, a deletion or a go-to asks the database.
    if (!m_posicaoConhecida) {
      m_posicao = m_itens->PosicaoItem(fonte, m_linha->GetTolvItemDK());
      m_posicaoConhecida = true;
    }
  }
  if (!LinhaNova() && m_posicao > 0) {
    // The shown position is clamped to the total: with m_posicao 7 and 5 lines left, the counter
    // shows "5/5".
    m_contador = QStringLiteral("%1/%2").arg(std::min(m_posicao, m_total)).arg(m_total);
  } else {
    // A new line counts as the next one.
    m_posicao = m_total = m_total + 1;
    m_posicaoConhecida = false;
    m_contador = QStringLiteral("%1/%1").arg(m_total);
  }
}

// The delete button needs the beneficiary's number. Include and undo also need a number, unless
// the mode is declarant or the owner is keyed. Search needs at least one stored line and is off on
// a first position that has no number; for example, with 0 stored lines a new line has a total of
// 1, so guardadas is 0 and search is off.
TLogicaBeneficiarios::Botoes TLogicaBeneficiarios::EstadoBotoes() const {
  Botoes b;
  if (!m_linha) return b;
  const bool numero = !m_linha->GetBeneficiario().GetNiDigitos().isEmpty();
  b.primeiro = b.anterior = m_posicao > 1;
  b.ultimo = b.proximo = m_posicao < m_total;
  b.exclui = numero;
  b.inclui = b.desfaz = numero || m_modo == Modo::Declarante || !m_dono->GetFonteDK().isEmpty();
  const int guardadas = LinhaNova() ? m_total - 1 : m_total;
  b.pesquisa = guardadas > 0 && !(m_posicao == 1 && !numero);
  return b;
}

// Commits the code box into the line and returns 0 or a refusal. Nothing happens when the box
// equals the line's code and the box is empty or the line is unchanged. m_codigoAnterior always
// takes the line's code first.
int TLogicaBeneficiarios::AtualizaCodigo() {
  if (!m_linha) return 0;
  TTolvItem& linha = *m_linha;
  const TCodigoRetencao copia = linha.GetCodigoRetencao();
  const QString atual = copia.GetCodigo().trimmed();
  const QString caixa = m_textoCodigo.trimmed();
  m_codigoAnterior = atual;
  if (!(caixa != atual || (!caixa.isEmpty() && LinhaModificada()))) return 0;
  int resultado = 0;
  try {
    if (caixa != atual) {
      // A line without a code takes the typed one in place. Replacing an existing code looks the
      // new one up in the owner's collection and, when it validates, asks which question applies;
      // the question depends on compatibility with the old code or on a CNPJ beneficiary.
      if (atual.isEmpty()) {
        linha.GetCodigoRetencao().SetCodigo(caixa);
        linha.GetCodigoRetencao().SetAno(m_declaracao->GetAnoCalendario());
      } else {
        TCodigoRetencao novo;
        novo.SetCodigo(caixa);
        novo.SetAno(copia.GetAno().isEmpty() ? m_declaracao->GetAnoCalendario() : copia.GetAno());
        novo.SetAnexo(anexoCodigo());
        m_dono->GetColecaoCodigoRetencao().BuscaCodigo(novo);
        linha.SetCodigoRetencao(novo);
        if (linha.ValidaCodigoRetencao() == 0) {
          const bool compativel =
              linha.GetCodigoRetencao().CompativelCom(copia) || linha.GetBeneficiario().GetTipo() == kNiCnpj;
          const int pergunta = compativel ? Mensagens::kAlteraCodigo : Mensagens::kAlteraCodigoPerda;
          if (m_avisos.MostraMensagem(TErro::TextoMensagem(pergunta), QStringLiteral("Alterar código de receita"),
                                      4 | 32) != RespostaAviso::Sim) {
            // On "no", the old code and box text come back, and kAlteraCodigoPerda is returned.
            // Callers treat that value as already handled and show no further message.
            linha.SetCodigoRetencao(copia);
            m_textoCodigo = atual;
            // The box shows the line's code again, whichever question was answered.
            if (m_mostraCodigo) m_mostraCodigo(atual);
            if (compativel) redesenha();
            return Mensagens::kAlteraCodigoPerda;
          }
        }
      }
    }
    // The year, the process flag and the annex code are set again on every commit, so a copied or
    // looked-up code carries the owner's values.
    TCodigoRetencao& codigo = linha.GetCodigoRetencao();
    if (!codigo.GetCodigo().trimmed().isEmpty() && codigo.GetAno().isEmpty())
      codigo.SetAno(m_declaracao->GetAnoCalendario());
    linha.SetLinhaProcesso(m_modo == Modo::Processo ? 1 : 0);
    codigo.SetAnexo(anexoCodigo());
    resultado = linha.ValidaCodigoRetencao();
    linha.SetModificado(true);
    if (resultado == 0) {
      // A new line whose beneficiary and code match a stored line is replaced by that stored line
      // through Busca, and its position is asked for again.
      if (!codigo.GetCodigo().trimmed().isEmpty() && LinhaNova() && !linha.GetBeneficiario().GetNiDigitos().isEmpty() &&
          m_itens && m_itens->Busca(linha)) {
        // The beneficiary and code are stored already: the stored line is the one shown.
        zeraModificados();
        m_posicaoConhecida = false;
        AtualizaContador();
      }
      m_textoCodigo = codigo.GetCodigo().trimmed();
      redesenha();
    }
  } catch (...) {
    linha.SetCodigoRetencao(copia);
    throw;
  }
  // A refusal restores the code and the box, but the line stays flagged as modified from the
  // earlier step.
  if (resultado != 0) {
    linha.SetCodigoRetencao(copia);
    m_textoCodigo = atual;
  }
  return resultado;
}

// Returns 0 when there is nothing to save. Some refusals are shown here and others are left for
// Reporta; the ones shown here are skipped there.
int TLogicaBeneficiarios::SalvaTolvItem() {
  if (!m_itens || !m_linha || !LinhaModificada()) return 0;
  TTolvItem& linha = *m_linha;
  TBeneficiarioTolv& beneficiario = linha.GetBeneficiario();
  // Lines belong to a stored owner: under an annex that has no key yet nothing can be written,
  // and the annex is what the user must see to.
  if (m_dono->GetFonteDK().isEmpty()) return kDonoNaoGravado;
  int r = linha.Valida();
  // A process beneficiary with neither a number nor a name returns the CPF/CNPJ refusal silently,
  // which DeixaLinha may then treat as a line to drop.
  if (beneficiario.GetTipoIdentificacao() == 1 && beneficiario.GetNiDigitos().isEmpty() &&
      beneficiario.GetNome().GetValor().isEmpty() && r == Mensagens::kCpfCnpjInvalido)
    return r;
  if (r != 0) {
    AtualizaContador();
    return r;
  }
  // Beneficiary and validity refusals are shown here with their focus; other Valida refusals only
  // refresh the counter.
  if ((r = beneficiario.ValidaBeneficiario()) != 0) {
    mostra(m_avisos, r, {}, TipoAviso::Aviso);
    foca(Campo::Nome);
    return r;
  }
  const QString codigo = linha.GetCodigoRetencao().GetCodigo().trimmed();
  if ((r = linha.ValidaVigenciaCodigo()) != 0) {
    if (r == Mensagens::kVigencia8045 || r == Mensagens::kVigenciaEncerrada)
      mostra(m_avisos, r, codigo, TipoAviso::Erro, kAjudaVigencia, TErro::kBotaoOk | TErro::kBotaoAjuda);
    else
      mostra(m_avisos, r, codigo, TipoAviso::Erro);
    foca(Campo::Codigo);
    // Not stored: the line stays as keyed, and whoever asked to leave it is told no.
    return r;
  }
  // Taken before Grava, which gives a new line its key.
  const bool nova = LinhaNova();
  try {
    m_itens->Grava(linha);
  } catch (const EColecaoError& e) {
    r = e.Codigo();
    // A confirmation from the collection settles the save either way. "Yes" finds the stored line
    // and writes again; "no" copies the stored beneficiary and code back into the line. Both
    // return 0, so the caller moves on.
    if (e.Tipo() == TipoAviso::Confirmacao) {
      if (m_avisos.Mostra(e) == RespostaAviso::Sim) {
        if (m_itens->Localiza(linha)) m_itens->Grava(linha);
      } else {
        const TTolvItem& guardada = m_itens->GetLinhaCarregada();
        guardada.GetBeneficiario().CopiaPara(linha.GetBeneficiario());
        linha.SetCodigoRetencao(guardada.GetCodigoRetencao());
        m_textoCodigo = guardada.GetCodigoRetencao().GetCodigo().trimmed();
        redesenha();
      }
      m_posicaoConhecida = false;
      AtualizaContador();
      return 0;
    }
    // Nothing was written: the line stays on screen as keyed, still modified.
    if (r == Mensagens::kBeneficiarioJaNoCodigo) foca(Campo::Codigo);
    m_avisos.Mostra(e);
    return r;
  } catch (const EDataInvalida& e) {
    m_avisos.MostraTexto(QString::fromUtf8(e.what()), TipoAviso::Erro);
    return kRecusaMostrada;
  }
  if (nova) m_posicaoConhecida = false;
  AtualizaContador();
  // Nothing written: the line is not stored, whatever the collection answered.
  if (nova && LinhaNova()) return kDonoNaoGravado;
  return 0;
}

// Shows a refusal from SalvaTolvItem or ValidaChave unless it was shown where it happened. The
// number-range messages carry the formatted NI. kDonoNaoGravado goes to the unkeyed-owner callback
// instead of a message.
void TLogicaBeneficiarios::Reporta(int r) {
  if (r == 0) return;
  TBeneficiarioTolv& beneficiario = m_linha->GetBeneficiario();
  const QString codigo = m_linha->GetCodigoRetencao().GetCodigo().trimmed();
  if (r >= Mensagens::kCpfCnpjInvalido && r <= Mensagens::kCnpjInvalido) {
    mostra(m_avisos, r, TNiContribuinte::FormataNi(beneficiario.GetNiDigitos()), TipoAviso::Erro);
  } else if (r >= Mensagens::kVigencia8045 && r <= Mensagens::kVigenciaMarco2003) {
    foca(Campo::Codigo);
    return;
  } else if (r == Mensagens::kBeneficiarioJaNoCodigo || r == Mensagens::kSomaDeclaracaoExcedida ||
             r == kRecusaMostrada) {
    return;
  } else if (r == kDonoNaoGravado) {
    if (m_donoSemChave) m_donoSemChave();
    return;
  } else if (r == Mensagens::kDeclaranteBeneficiario || r == Mensagens::kProprioBeneficiario) {
    // Said, not passed over in silence: the user must know why he is kept on the line.
    mostra(m_avisos, r, beneficiario.GetNiFormatado(), TipoAviso::Erro);
  } else if (r == Mensagens::kDeclaranteBeneficiarioNoCodigo) {
    mostra(m_avisos, r, codigo, TipoAviso::Erro);
  } else {
    mostra(m_avisos, r, {}, TipoAviso::Erro);
  }
  // Reached only by the branches that show a message here: the focus goes to the name when it is
  // empty, else to the number.
  foca(beneficiario.GetNome().GetValor().isEmpty() ? Campo::Nome : Campo::Numero);
}

// True when the page may leave the line, because it was stored, had nothing to store or could be
// dropped.
bool TLogicaBeneficiarios::DeixaLinha() {
  if (!m_linha) return true;
  const bool nova = LinhaNova();
  // A new line holding amounts is never dropped without a word; one that holds nothing but a
  // part of its identification is given up, as before.
  const bool descartavel = nova && !temValores(*m_linha);
  // Kept before AtualizaCodigo, which may reset m_textoCodigo to the old code before the message
  // is formatted.
  const QString digitado = m_textoCodigo;
  if (const int c = AtualizaCodigo()) {
    if (descartavel) return true;
    if (c != Mensagens::kAlteraCodigoPerda)
      mostra(m_avisos, c, c == Mensagens::kNaturezaNaoPrevista ? QString() : digitado, TipoAviso::Erro);
    foca(Campo::Codigo);
    return false;
  }
  const int r = SalvaTolvItem();
  if (r == 0) return true;
  // A droppable new line also leaves on a number-range refusal, or when it has neither number nor
  // name and either no code text or an unkeyed owner; it stays unstored, and the next load
  // overwrites it.
  if (descartavel && r >= Mensagens::kCpfCnpjInvalido && r <= Mensagens::kCnpjInvalido) return true;
  const TBeneficiarioTolv& b = m_linha->GetBeneficiario();
  if (descartavel && b.GetNiDigitos().isEmpty() && b.GetNome().GetValor().isEmpty() &&
      (m_textoCodigo.isEmpty() || r == kDonoNaoGravado))
    return true;
  Reporta(r);
  return false;
}

// Runs the given loader on the line and returns the opposite of what it returned, then points the
// code box at the loaded line.
bool TLogicaBeneficiarios::carregou(bool (TColecaoTolvItem::*carrega)(TTolvItem&)) {
  const bool vazia = (m_itens->*carrega)(*m_linha);
  posicionaCodigo();
  return !vazia;
}

// A freshly loaded line is not modified, and its code becomes both the box text and the previous
// code.
void TLogicaBeneficiarios::posicionaCodigo() {
  zeraModificados();
  m_textoCodigo = m_linha->GetCodigoRetencao().GetCodigo().trimmed();
  m_codigoAnterior = m_textoCodigo;
}

namespace {
// Holds the flag true for a scope: while a navigation runs, a second Primeiro, Anterior, Proximo
// or Ultimo call returns false at once.
struct Guarda {
  bool& flag;
  explicit Guarda(bool& f) : flag(f) { flag = true; }
  ~Guarda() { flag = false; }
};
}  // namespace

bool TLogicaBeneficiarios::Primeiro() {
  if (!m_linha || m_navegando) return false;
  Guarda guarda(m_navegando);
  if (!DeixaLinha()) return false;
  // Position 1 when a line was loaded, else 0 and unknown.
  m_posicao = carregou(&TColecaoTolvItem::CarregaPrimeiro) ? 1 : 0;
  m_posicaoConhecida = m_posicao > 0;
  AtualizaContador();
  redesenha();
  foca(Campo::Numero);
  return true;
}

bool TLogicaBeneficiarios::Anterior() {
  if (!m_linha || m_navegando) return false;
  Guarda guarda(m_navegando);
  // Both values are read before DeixaLinha, since the save can give the line a key and change what
  // the collection has loaded.
  const bool nova = LinhaNova();
  const QString chaveCarregada = m_itens->GetLinhaCarregada().GetTolvItemDK();
  if (!DeixaLinha()) return false;
  // From a new line, the line loaded before is reloaded by its key, falling back to the last line;
  // without such a key, the last line is loaded. From a stored line the position drops by one,
  // never below 1.
  if (nova && !chaveCarregada.isEmpty()) {
    // Back from a new line to the line shown before it, wherever it stands.
    m_linha->SetTolvItemDK(chaveCarregada);
    if (!m_itens->Busca(*m_linha)) m_itens->CarregaUltimo(*m_linha);
    posicionaCodigo();
    m_posicaoConhecida = false;
  } else if (nova) {
    carregou(&TColecaoTolvItem::CarregaUltimo);
    m_posicaoConhecida = false;
  } else {
    carregou(&TColecaoTolvItem::CarregaAnterior);
    m_posicao = std::max(1, m_posicao - 1);
    m_posicaoConhecida = true;
  }
  AtualizaContador();
  redesenha();
  foca(Campo::Numero);
  return true;
}

bool TLogicaBeneficiarios::Proximo() {
  if (!m_linha || m_navegando) return false;
  Guarda guarda(m_navegando);
  const bool nova = LinhaNova();
  if (!DeixaLinha()) return false;
  carregou(&TColecaoTolvItem::CarregaProximo);
  // From a new line the position must be asked for; otherwise it rises by one, clamped to the
  // total.
  if (nova) {
    m_posicaoConhecida = false;
  } else {
    m_posicao = std::min(m_total, m_posicao + 1);
    m_posicaoConhecida = true;
  }
  AtualizaContador();
  redesenha();
  foca(Campo::Numero);
  return true;
}

bool TLogicaBeneficiarios::Ultimo() {
  if (!m_linha || m_navegando) return false;
  Guarda guarda(m_navegando);
  if (!DeixaLinha()) return false;
  const bool temLinha = carregou(&TColecaoTolvItem::CarregaUltimo);
  // The last line's position is the stored count of the owner.
  m_posicao = temLinha ? m_itens->TotalBeneficiarios(m_dono->GetFonteDK()) : 0;
  m_posicaoConhecida = temLinha;
  AtualizaContador();
  redesenha();
  foca(Campo::Numero);
  return true;
}

// With a number keyed, a name and a code must exist before leaving; without a number, DeixaLinha
// decides alone.
bool TLogicaBeneficiarios::Inclui() {
  if (!m_linha) return false;
  TBeneficiarioTolv& beneficiario = m_linha->GetBeneficiario();
  if (!beneficiario.GetNiDigitos().isEmpty()) {
    if (beneficiario.GetNome().GetValor().trimmed().isEmpty()) {
      mostra(m_avisos, Mensagens::kNomeNaoInformado, {}, TipoAviso::Aviso);
      foca(Campo::Nome);
      return false;
    }
    if (m_textoCodigo.trimmed().isEmpty() && m_linha->GetCodigoRetencao().GetCodigo().trimmed().isEmpty()) {
      mostra(m_avisos, Mensagens::kCodigoObrigatorio, {}, TipoAviso::Aviso);
      foca(Campo::Codigo);
      return false;
    }
  }
  if (!DeixaLinha()) return false;
  // In process mode the code box keeps its text, so the next line starts with the same code.
  if (m_modo != Modo::Processo) m_textoCodigo.clear();
  m_linha->Limpa();
  m_linha->SetLinhaProcesso(m_modo == Modo::Processo ? 1 : 0);
  zeraModificados();
  m_codigoAnterior.clear();
  m_posicaoConhecida = false;
  AtualizaContador();
  redesenha();
  foca(Campo::Numero);
  return true;
}

// A stored line is deleted after the user confirms with the argument "NI;code"; a new line just
// reloads the collection's current line. True only when a stored line was deleted.
bool TLogicaBeneficiarios::Exclui() {
  if (!m_linha) return false;
  const bool guardada = !LinhaNova();
  if (guardada) {
    const QString argumentos = m_linha->GetBeneficiario().GetNiFormatado() + u';' + m_textoCodigo;
    if (mostra(m_avisos, Mensagens::kConfirmaExclusaoBeneficiario, argumentos, TipoAviso::Confirmacao) !=
        RespostaAviso::Sim)
      return false;
    m_itens->Exclui(*m_linha);
  } else {
    m_itens->CarregaAtual(*m_linha);
  }
  posicionaCodigo();
  m_posicaoConhecida = false;
  AtualizaContador();
  redesenha();
  foca(Campo::Numero);
  return guardada;
}

// A new line is cleared; then the last stored line is loaded when the owner has any.
void TLogicaBeneficiarios::Desfaz() {
  if (!m_linha) return;
  if (LinhaNova()) {
    m_linha->Limpa();
    if (m_modo != Modo::Processo) m_textoCodigo.clear();
  }
  // An annex not identified yet has no lines to go back to.
  if (m_modo == Modo::Declarante || !m_dono->GetFonteDK().isEmpty()) {
    if (m_itens->TotalBeneficiarios(m_dono->GetFonteDK()) > 0) {
      m_itens->CarregaUltimo(*m_linha);
      m_posicaoConhecida = false;
    }
  }
  posicionaCodigo();
  AtualizaContador();
  redesenha();
  foca(Campo::Numero);
}

// Searches in a separate item, so a key that is not found leaves the shown line as it is; the
// previous line has been left already by then.
bool TLogicaBeneficiarios::Posiciona(const QString& chave) {
  if (!m_linha || chave.isEmpty()) return false;
  if (!DeixaLinha()) return false;
  TTolvItem procurada(*m_declaracao, *m_dono);
  procurada.SetIndicadorAnexo(m_linha->GetIndicadorAnexo());
  procurada.SetTolvItemDK(chave);
  if (!m_itens->Busca(procurada)) return false;
  procurada.CopiaPara(*m_linha);
  posicionaCodigo();
  m_posicaoConhecida = false;
  AtualizaContador();
  redesenha();
  return true;
}

// The digits-in-name refusal carries the name and focuses it; any other refusal focuses the field
// given by doNome.
int TLogicaBeneficiarios::reportaChave(int r, bool doNome) {
  if (r == Mensagens::kAlgarismosNoNome) {
    mostra(m_avisos, r, m_linha->GetBeneficiario().GetNome().GetValor(), TipoAviso::Erro);
    foca(Campo::Nome);
  } else if (r != 0) {
    mostra(m_avisos, r, {}, TipoAviso::Erro);
    foca(doNome ? Campo::Nome : Campo::Numero);
  }
  return r;
}

// Validates silently until the number, the name, the line's code and the box text are all filled;
// until then it returns 0.
int TLogicaBeneficiarios::ValidaChave(bool doNome) {
  if (!m_linha) return 0;
  const TBeneficiarioTolv& b = m_linha->GetBeneficiario();
  if (b.GetNiDigitos().isEmpty() || b.GetNome().GetValor().isEmpty() ||
      m_linha->GetCodigoRetencao().GetCodigo().trimmed().isEmpty() || m_textoCodigo.trimmed().isEmpty())
    return 0;
  return reportaChave(m_linha->Valida(), doNome);
}

// A CPF declarant keyed as its own beneficiary is refused and the line cleared. A new line whose
// number and code are already stored is loaded as that stored line.
bool TLogicaBeneficiarios::SaiPainelNumero() {
  if (!m_linha) return true;
  TBeneficiarioTolv& b = m_linha->GetBeneficiario();
  if (b.GetNiDigitos().isEmpty()) return true;
  const TContribuinte& declarante = m_declaracao->GetContribuinte();
  if (declarante.GetTipo() == kNiCpf && declarante.GetNiDigitos() == b.GetNiDigitos()) {
    mostra(m_avisos, Mensagens::kDeclaranteBeneficiario, b.GetNiDigitos(), TipoAviso::Erro);
    m_linha->Limpa();
    if (m_modo != Modo::Processo) m_textoCodigo.clear();
    foca(Campo::Numero);
    redesenha();
    return false;
  }
  if (LinhaNova() && !m_linha->GetCodigoRetencao().GetCodigo().trimmed().isEmpty() && m_itens->Busca(*m_linha)) {
    posicionaCodigo();
    m_posicaoConhecida = false;
    AtualizaContador();
  }
  redesenha();
  return true;
}

// Does nothing while the name is empty. A typed code is committed first, then the whole line
// validated.
int TLogicaBeneficiarios::SaiCodigo() {
  if (!m_linha || m_linha->GetBeneficiario().GetNome().GetValor().isEmpty()) return 0;
  const QString digitado = m_textoCodigo.trimmed();
  if (!digitado.isEmpty()) {
    if (const int r = AtualizaCodigo()) {
      if (r != Mensagens::kAlteraCodigoPerda)
        mostra(m_avisos, r, r == Mensagens::kNaturezaNaoPrevista ? QString() : digitado, TipoAviso::Erro);
      foca(Campo::Codigo);
      return r;
    }
  }
  const int r = m_linha->Valida();
  if (r == Mensagens::kAlgarismosNoNome) {
    mostra(m_avisos, r, m_linha->GetBeneficiario().GetNome().GetValor(), TipoAviso::Erro);
    foca(Campo::Nome);
  } else if (r != 0) {
    mostra(m_avisos, r, digitado, TipoAviso::Erro);
    foca(Campo::Codigo);
  } else if (digitado == u"5936" && !m_avisoAno) {
    m_avisoAno = true;
    mostra(m_avisos, Mensagens::kCodigoMesmoAnoRecebimento, {}, TipoAviso::Informacao);
  }
  return r;
}

// Stores at once. The save's result is not checked, so a refusal here is neither reported nor
// retried.
void TLogicaBeneficiarios::MudaMolestia(bool marcado) {
  if (!m_linha) return;
  m_linha->GetInMolestia().SetValor(marcado ? QStringLiteral("S") : QStringLiteral("N"));
  // Without the illness, its amounts and report date go in the same store: the stored line never
  // says "N" beside amounts of an illness.
  if (!marcado) {
    m_linha->GetDataLaudo().Limpa();
    m_linha->ZeraMolestia();
  }
  m_linha->SetModificado(true);
  SalvaTolvItem();
}

// Setting the same date again does not mark the line modified; an empty text clears the date.
void TLogicaBeneficiarios::DefineDataLaudo(const QString& data) {
  if (!m_linha) return;
  if (m_linha->GetDataLaudo().GetValor() == data) return;
  if (data.isEmpty())
    m_linha->GetDataLaudo().Limpa();
  else
    m_linha->GetDataLaudo().SetValor(data);
  m_linha->SetModificado(true);
}
