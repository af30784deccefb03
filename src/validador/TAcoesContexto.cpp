/*
 * Keeps the run's context in TArquivoDados current as each parsed record goes by. AtualizaContexto
 * dispatches on record type and records the keys of the latest beneficiary, process, fund, RRA,
 * operator, holder and payment, so that later records can be tied to them. When a parent record
 * starts, it resets the lower levels. A declarant record builds a fresh declaration with its
 * attachment and item, while fund and process records reuse or create the attachment and give it a
 * new item. For a declaration that already exists, operator, holder and payment records ask the
 * database through ISondasBanco and keep the ids found, so a holder check depends on the operator
 * found before it.
 */
#include "validador/TAcoesContexto.h"

#include "nucleo/modelo/TAnexoFC.h"
#include "nucleo/modelo/TDeclaranteAnexo.h"
#include "nucleo/modelo/TTolv.h"
#include "nucleo/modelo/TTolvItem.h"
#include "validador/ISondasBanco.h"
#include "validador/TArquivoDados.h"
#include "validador/TRegistro.h"

using enum TTipoRegistro;

namespace {
// True only for a single character "s" or "S"; empty text or longer text is false.
bool EhS(const QString& valor) { return valor.size() == 1 && valor[0].toUpper() == u'S'; }

// The person's statement the value records after the record feed, and what the code they stand
// under brings to it in her section.
void MudaComprovanteDe(TArquivoDados& d, TTipoRegistro tipo, QStringView ni) {
  // MudaComprovante may change the section from this default. The counters of the current revenue
  // code are refreshed only when it reports a change and the statement's CPF is nonzero.
  SecaoLinha secao = SecaoLinha::kDeclarante;
  if (MudaComprovante(tipo, ni, d.CpfComprovante, secao) && d.CpfComprovante != 0)
    d.ContadosComprovante = d.ContadosDoCodigo(d.CodigoReceitaAtual, secao);
}
}  // namespace

// sondas may be null; each database check then does nothing.
TAcoesContexto::TAcoesContexto(TArquivoDados& dados, ISondasBanco* sondas) : m_dados(dados), m_sondas(sondas) {}

// Record types not listed here leave the context as it was.
void TAcoesContexto::AtualizaContexto(TRegistro& r) {
  TArquivoDados& d = m_dados;
  switch (r.GetTipo()) {
    case DECPF:
    case DECPJ:
      AtualizaContextoDeclarante(r);
      break;
    case IDREC:
      AtualizaContextoIDREC(r);
      break;
    case BPFDEC:
    case BPJDEC: {
      // Rewritten in place, one character at a time: one per beneficiary line of a large file, from
      // a value written the moment before.
      QString& chave = d.UltimoBeneficiarioDeclarante;
      const bool pj = r.GetTipo() == BPJDEC;
      const QString& ni = r.Valor(1);
      // The key layout is 'F', three zeros and the digits for a person, or 'J' and the digits for
      // a company. For example, ni "12345678901" gives "F00012345678901", 15 characters.
      const qsizetype inicio = pj ? 1 : 4;
      // Resizing only when the length changes lets consecutive beneficiaries of the same kind
      // reuse one buffer.
      if (chave.size() != inicio + ni.size()) chave.resize(inicio + ni.size());
      // QString::data() detaches a shared buffer first, so the writes below never reach another
      // copy of the key.
      char16_t* c = reinterpret_cast<char16_t*>(chave.data());
      const char16_t* digitos = reinterpret_cast<const char16_t*>(ni.constData());
      for (qsizetype i = 0; i < chave.size(); ++i)
        c[i] = i == 0 ? (pj ? u'J' : u'F') : i < inicio ? u'0' : digitos[i - inicio];
      d.BeneficiarioPJ = pj;
      MudaComprovanteDe(d, r.GetTipo(), ni);
      break;
    }
    case FCI:
      AtualizaContextoFCI(r);
      break;
    case BPFFCI:
    case BPJFCI:
      // The fund and process keys join the record's values 0 and 1; the RRA beneficiary key below
      // also adds value 3.
      d.UltimoBeneficiarioFundo = r.Valor(0) + r.Valor(1);
      d.BeneficiarioPJ = r.GetTipo() == BPJFCI;
      MudaComprovanteDe(d, r.GetTipo(), r.Valor(1));
      break;
    case PROC:
      AtualizaContextoPROC(r);
      break;
    case BPFPROC:
    case BPJPROC:
      d.UltimoBeneficiarioProcesso = r.Valor(0) + r.Valor(1);
      d.BeneficiarioPJ = r.GetTipo() == BPJPROC;
      MudaComprovanteDe(d, r.GetTipo(), r.Valor(1));
      break;
    case RRA:
      AtualizaContextoRRA(r);
      MudaComprovanteDe(d, r.GetTipo(), r.Valor(1));
      break;
    case BPFRRA:
      d.UltimoBeneficiarioRra = r.Valor(0) + r.Valor(1) + r.Valor(3);
      MudaComprovanteDe(d, r.GetTipo(), r.Valor(1));
      break;
    case PSE:
    case RPDE:
      MudaComprovanteDe(d, r.GetTipo(), r.Valor(1));
      break;
    case OPSE:
      AtualizaContextoOPSE(r);
      break;
    case TPSE:
      AtualizaContextoTPSE(r);
      break;
    case DTPSE:
      AtualizaContextoDTPSE(r);
      break;
    case BRPDE:
      AtualizaContextoBRPDE(r);
      break;
    case VRPDE:
      d.UltimoValorRemessa = r.Valor(1) + r.Valor(2);
      break;
    case INF:
      d.InfEncontrado = true;
      break;
    default:
      break;
  }
}

// Replaces the declaration, its attachment and its item, and clears both lower levels, so nothing
// from an earlier declarant carries over. The name is made optional and the import state set to 2.
void TAcoesContexto::AtualizaContextoDeclarante(TRegistro& r) {
  TArquivoDados& d = m_dados;
  d.DeclaranteLido = true;
  TTolv& tolv = d.NovaDeclaracao();
  tolv.Limpar();
  const bool pessoa = r.GetTipo() == DECPF;
  tolv.GetContribuinte().SetTipo(pessoa ? 1 : 2);
  tolv.GetContribuinte().SetNiComErro(d.NiDeclarante);
  tolv.SetEstadoImportacao(2);
  tolv.GetContribuinte().GetNome().SetOpcional(true);
  tolv.SetCodigoNatureza(d.NaturezaDeclarante);
  d.SetAnexoAtual(std::make_unique<TAnexoFC>(tolv));
  d.SetItemAtual(std::make_unique<TTolvItem>(tolv, tolv));
  d.Nivel2 = d.Nivel3 = TArquivoDados::kNenhum;
  if (!pessoa) {
    // Only a company reads values 7 and 10. "S" sets each flag to 1; any other text leaves it as
    // Limpar left it.
    if (EhS(r.Valor(7))) tolv.SetInAdmFC(1);
    if (EhS(r.Valor(10))) tolv.SetInCopa(1);
  }
}

// A new receipt code clears every beneficiary key and level 3 but keeps level 2.
void TAcoesContexto::AtualizaContextoIDREC(TRegistro&) {
  TArquivoDados& d = m_dados;
  d.UltimoBeneficiarioDeclarante.clear();
  d.UltimoBeneficiarioProcesso.clear();
  d.UltimoBeneficiarioFundo.clear();
  d.UltimoBeneficiarioRra.clear();
  d.Nivel3 = TArquivoDados::kNenhum;
}

void TAcoesContexto::AtualizaContextoFCI(TRegistro& r) {
  TArquivoDados& d = m_dados;
  d.FundoAtual = r.Valor(1);
  d.UltimoBeneficiarioFundo.clear();
  d.CodigoReceitaAtual.clear();
  d.Nivel2 = d.Nivel3 = TArquivoDados::kNenhum;
  // The old item is released before the attachment is cleared and a new item is built over it.
  d.SetItemAtual(nullptr);
  if (!d.AnexoAtual()) d.SetAnexoAtual(std::make_unique<TAnexoFC>(d.Tolv()));
  TAnexoFC& anexo = *d.AnexoAtual();
  anexo.LimpaAnexo();
  // The fund's number is cut to 12 characters before it becomes the attachment's contributor
  // number.
  anexo.GetContribuinte().SetNiComErro(r.Valor(1).left(12));
  d.SetItemAtual(std::make_unique<TTolvItem>(d.Tolv(), anexo));
}

void TAcoesContexto::AtualizaContextoPROC(TRegistro& r) {
  TArquivoDados& d = m_dados;
  d.UltimoProcesso = r.Valor(1) + r.Valor(2);
  d.UltimoBeneficiarioProcesso.clear();
  d.CodigoReceitaAtual.clear();
  d.Nivel2 = d.Nivel3 = TArquivoDados::kNenhum;
  d.SetItemAtual(nullptr);
  if (!d.AnexoAtual()) d.SetAnexoAtual(std::make_unique<TAnexoFC>(d.Tolv()));
  TAnexoFC& anexo = *d.AnexoAtual();
  anexo.LimpaAnexo();
  const QString& justica = r.Valor(1);
  // Justice codes "1", "2" and "3" map to process types 0, 1 and 2. Any other code leaves the type
  // as LimpaAnexo set it.
  if (justica == u"1") anexo.SetTipoProcesso(0);
  if (justica == u"2") anexo.SetTipoProcesso(1);
  if (justica == u"3") anexo.SetTipoProcesso(2);
  anexo.GetContribuinte().SetTipo(3);
  anexo.GetContribuinte().SetNiComErro(r.Valor(2));
  d.SetItemAtual(std::make_unique<TTolvItem>(d.Tolv(), anexo));
}

void TAcoesContexto::AtualizaContextoRRA(TRegistro& r) {
  TArquivoDados& d = m_dados;
  d.UltimoRra = r.Valor(1) + r.Valor(2);
  // Only "1" gives type 1; every other value, including empty, gives 2.
  d.Rra.tipo = r.Valor(1) == u"1" ? 1 : 2;
  d.Rra.processo = r.Valor(2);
  // As the import stores it: a lawyer's number refused with a warning is left out.
  d.Rra.niAdvogado = r.ValorRecusado(4) ? QString() : r.Valor(4);
  d.Nivel2 = d.Nivel3 = TArquivoDados::kNenhum;
}

void TAcoesContexto::AtualizaContextoOPSE(TRegistro& r) {
  TArquivoDados& d = m_dados;
  d.UltimaOperadora = r.Valor(1);
  d.UltimoTitular.clear();
  d.UltimoDependente.clear();
  // The database is asked only when the declaration already exists; otherwise m_idOperadora keeps
  // its previous value.
  if (d.DeclaracaoExiste) VerificaOperadoraExistente(r);
}

void TAcoesContexto::AtualizaContextoTPSE(TRegistro& r) {
  VerificaTitularExistente(r);
  // A holder record that failed does not become the current holder, so dependants that follow stay
  // under the previous key.
  if (!r.Valido()) return;
  TArquivoDados& d = m_dados;
  d.UltimoTitular = r.Valor(1);
  d.UltimoDependente.clear();
}

void TAcoesContexto::AtualizaContextoDTPSE(TRegistro& r) {
  // An empty value 1 is replaced by eleven zeros, so the key keeps the same width before value 2.
  m_dados.UltimoDependente =
      r.Valor(1).isEmpty() ? QStringLiteral("00000000000") + r.Valor(2) : r.Valor(1) + r.Valor(2);
}

void TAcoesContexto::AtualizaContextoBRPDE(TRegistro& r) {
  TArquivoDados& d = m_dados;
  if (d.DeclaracaoExiste) {
    VerificaRemessaExistente(r);
    // With an existing declaration, a payment record that fails the existence check does not
    // become the current payment.
    if (!r.Valido()) return;
  }
  d.UltimoValorRemessa.clear();
  // A two-character country gets a leading zero ("76" becomes "076"); any other length is kept as
  // written.
  const QString pais = r.Valor(2).size() == 2 ? u'0' + r.Valor(2) : r.Valor(2);
  d.UltimaRemessa = r.Valor(1) + pais + r.Valor(3);
  d.UltimaRemessaSemNif = r.Valor(1) + pais;
}

// A value that failed its field's rules has its finding already, and the database is never asked
// about it: it may hold what no text of the database can.

void TAcoesContexto::VerificaOperadoraExistente(TRegistro& r) {
  // The id is 0 when there are no probes or value 1 was refused; the lookup uses at most 12
  // characters.
  m_idOperadora = m_sondas && !r.ValorRecusado(1) ? m_sondas->ExisteOperadora(r.Valor(1).left(12)) : 0;
}

void TAcoesContexto::VerificaTitularExistente(TRegistro& r) {
  TArquivoDados& d = m_dados;
  d.TitularExiste = false;
  // Without an operator found there is no query and no rule run, and TitularExiste stays false.
  if (m_idOperadora == 0 || !m_sondas || r.ValorRecusado(1)) return;
  m_idTitular = m_sondas->ExisteTitular(m_idOperadora, r.Valor(1).left(9));
  d.TitularExiste = m_idTitular != 0;
  // The rule runs after TitularExiste has been set for this record.
  r.ExecutaRegra(QStringLiteral("ER_JaExisteTitular"));
}

void TAcoesContexto::VerificaRemessaExistente(TRegistro& r) {
  TArquivoDados& d = m_dados;
  d.RemessaExiste = false;
  if (!m_sondas || r.ValorRecusado(1) || r.ValorRecusado(2) || r.ValorRecusado(3)) return;
  // The country, value 2, is passed as an integer; text that is not a number gives 0.
  m_idRemessaExistente = m_sondas->BuscaRemessa(r.Valor(1), r.Valor(3), r.Valor(2).toInt());
  d.RemessaExiste = m_idRemessaExistente != 0;
  // The finding shows value 3 as field 4.
  r.SetValorLog(r.Valor(3));
  r.SetTextoCampo(QStringLiteral(" Campo: 4"));
  r.ExecutaRegra(QStringLiteral("ER_ExisteRemessa"));
}
