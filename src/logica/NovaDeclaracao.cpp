/*
 * Holds the rules of the new-declaration dialog: a form state (m_form) kept in step with the
 * declaration model m_tolv, with the declarations index m_indice consulted for numbers already
 * declared and for other establishments. The handlers, named after the dialog's controls, change
 * m_form and the model, and several return the field that should take focus. Choosing the kind
 * (ConfiguraPessoaFisica or ConfiguraPessoaJuridica) resets the boxes, the year handler sets the
 * closing options, and leaving the number checks it against the index. BbOkClick repeats the
 * checks in order before asking for confirmation and including the declaration in the index.
 */
#include "logica/NovaDeclaracao.h"

#include <initializer_list>
#include <vector>

#include "nucleo/colecoes/EFalhaBanco.h"
#include "nucleo/colecoes/TColecaoTolv.h"
#include "nucleo/mensagens/Erros.h"
#include "nucleo/mensagens/Mensagens.h"
#include "nucleo/modelo/TResumo.h"
#include "nucleo/modelo/TTolv.h"
#include "nucleo/valores/Cnpj.h"
#include "plataforma/bd/ErroBanco.h"

namespace {

// Nature code stored on an individual's declaration, both when that kind is chosen and again at
// creation.
constexpr int kNaturezaPessoaFisica = 9;
// Help context passed with the exceptional-nature notice, which offers OK and Help buttons.
constexpr int kAjudaNovaDeclaracao = 11005;

// Linear membership test; an empty list gives false.
bool Entre(int codigo, std::initializer_list<int> codigos) {
  for (int c : codigos)
    if (c == codigo) return true;
  return false;
}

}  // namespace

// The two selectable calendar years, the second one after the first; index 1 is the closing-year
// option that CbAnoRetChange treats specially. Built once, on first call.
const std::array<QString, 2>& NovaDeclaracao::Anos() {
  static const std::array<QString, 2> anos{QStringLiteral("2013"), QString::number(2013 + 1)};
  return anos;
}

// The six company nature labels, built once on first call.
const std::array<QString, 6>& NovaDeclaracao::TextosNatureza() {
  static const std::array<QString, 6> textos{
      QStringLiteral("Pessoa jurídica de direito privado"),
      QStringLiteral("Órgãos, autarquias e fundações da administração pública federal"),
      QStringLiteral("Órgãos, autarquias e fundações da administração pública estadual, municipal ou do distrito federal"),
      QStringLiteral("Empresa pública ou sociedade de economia mista federal"),
      QStringLiteral("Empresa pública ou sociedade de economia mista estadual, municipal ou do distrito federal"),
      QStringLiteral("Entidade com alteração de natureza jurídica (uso restrito)")};
  return textos;
}

// Position of a nature code in kCodigosNatureza, or -1 when the code is not there.
int NovaDeclaracao::IndiceDaNatureza(int codigo) {
  for (size_t i = 0; i < kCodigosNatureza.size(); ++i)
    if (kCodigosNatureza[i] == codigo) return int(i);
  return -1;
}

// Both references are kept, not owned, so the model and the index must outlive this object.
NovaDeclaracao::NovaDeclaracao(TTolv& tolv, TColecaoTolv& indice) : m_tolv(tolv), m_indice(indice) {}

// Switches to a company: no nature is chosen yet but one can be chosen, and every box goes back to
// its default state until ConfiguraNatureza picks the visible ones.
void NovaDeclaracao::ConfiguraPessoaJuridica() {
  m_tolv.GetContribuinte().SetTipo(kNiCnpj);
  m_form.pessoaFisica = false;
  m_form.natureza = -1;
  m_form.naturezaHabilitada = true;
  for (EstadoCaixa& c : m_form.caixas) c = EstadoCaixa{};
}

// Switches to an individual: the name becomes mandatory, the nature is fixed at
// kNaturezaPessoaFisica, and only the notarial, health-plan and remittance boxes show; the
// health-plan box then follows the notarial one.
void NovaDeclaracao::ConfiguraPessoaFisica() {
  m_tolv.GetContribuinte().SetTipo(kNiCpf);
  m_tolv.GetContribuinte().GetNome().SetOpcional(false);
  m_tolv.SetCodigoNatureza(kNaturezaPessoaFisica);
  m_form.pessoaFisica = true;
  for (EstadoCaixa& c : m_form.caixas) c = EstadoCaixa{};
  for (Caixa c : {ServicoNotarial, PlanoSaude, Remessa}) m_form.caixas[c].visivel = true;
  chkServicoNotarialClick();
}

// Starts on the first year, which also clears the closing date and event; the event date is
// cleared in both form and model.
void NovaDeclaracao::IniciaAno() {
  CbAnoRetChange(0);
  m_form.dataEvento = QDate();
  m_tolv.SetDataEvento(QString());
}

// An out-of-range index changes nothing. Index 1 shows the closing notice for the declarant's
// kind, forces Sim, disables Não and returns where focus goes (the event date for a company, else
// the event type). Index 0 does the reverse and returns Nenhum. Then, when a number is set and the
// index does not list it, finding another establishment takes its name and applies the root rule;
// otherwise the free fields are enabled.
NovaDeclaracao::Foco NovaDeclaracao::CbAnoRetChange(int indice) {
  if (indice < 0 || indice >= int(Anos().size())) return Foco::Nenhum;
  Foco foco = Foco::Nenhum;
  m_form.ano = indice;
  const QString& ano = Anos()[size_t(indice)];
  m_tolv.SetAnoCalendario(ano);
  if (indice == 1) {
    // By the declarant's kind: the length of the number shown tells it only once it is formatted.
    const int codigo = m_form.pessoaFisica ? Mensagens::kDeveSerEspolioOuSaida : Mensagens::kDeveSerExtincao;
    m_avisos.MostraMensagem(TErro::FormataMensagem(codigo, ano), QStringLiteral("Nova declaração"), 32);
    m_form.simHabilitado = true;
    m_form.simMarcado = true;
    m_form.naoHabilitado = false;
    m_form.naoMarcado = false;
    foco = rbRbSimEncerramentoClick();
  } else {
    m_form.simHabilitado = false;
    m_form.simMarcado = false;
    m_form.naoHabilitado = true;
    m_form.naoMarcado = true;
    rbRbNaoEncerramentoClick();
  }
  // Without a number there is no declarant to look up (and the kind must not be asked of an
  // empty number, which would forget it).
  if (m_tolv.GetContribuinte().GetNiDigitos().isEmpty() || m_indice.Localiza(m_tolv)) return foco;
  if (m_indice.BuscaOutroEstabelecimento(m_tolv)) {
    TomaNome();
    AplicaRegraRaiz(false);
  } else {
    HabilitaLivres();
  }
  return foco;
}

// Marks the closing year (ano 1) and enables its date; only an individual also gets the event type
// to choose.
NovaDeclaracao::Foco NovaDeclaracao::rbRbSimEncerramentoClick() {
  m_form.ano = 1;
  m_form.dataEventoHabilitada = true;
  if (Empresa()) return Foco::DataEvento;
  m_form.tipoEventoHabilitado = true;
  return Foco::TipoEvento;
}

// Back to the ordinary year: the date is cleared in both form and model, and an individual's event
// type is reset to none (-1) and locked.
void NovaDeclaracao::rbRbNaoEncerramentoClick() {
  m_form.ano = 0;
  m_form.dataEvento = QDate();
  m_form.dataEventoHabilitada = false;
  m_tolv.SetDataEvento(QString());
  if (Empresa()) return;
  m_form.tipoEvento = -1;
  m_form.tipoEventoHabilitado = false;
}

// An invalid date goes to the model as an empty string.
void NovaDeclaracao::DataEventoMudou(const QDate& data) {
  m_form.dataEvento = data;
  m_tolv.SetDataEvento(data.isValid() ? data.toString(QStringLiteral("dd/MM/yyyy")) : QString());
}

// Returns false when the number is refused. The model's key is cleared first, so a key from before
// no longer stands for the new number. Example: an individual's "123" is padded to "00000000123"
// before SetNi, which may reject it. A number the index lists, or one with no other establishment,
// enables the free fields and is shown formatted; otherwise the root rule decides, and the number
// stays as typed.
bool NovaDeclaracao::edtNIExit() {
  m_tolv.SetTolvDK(QString());
  const QString texto = m_form.numero.trimmed();
  if (texto.isEmpty()) {
    m_avisos.MostraTexto(
        TErro::FormataMensagem(m_form.pessoaFisica ? Mensagens::kCpfObrigatorio : Mensagens::kCnpjObrigatorio, {}),
        TipoAviso::Erro);
    return false;
  }
  m_form.numero = PreencheZeros(texto, m_form.pessoaFisica ? 11 : 14);
  try {
    m_tolv.GetContribuinte().SetNi(m_form.numero);
  } catch (const EContribuinteInvalido& e) {
    m_avisos.Mostra(e);
    return false;
  }
  if (m_indice.Localiza(m_tolv) || !m_indice.BuscaOutroEstabelecimento(m_tolv)) {
    HabilitaLivres();
    if (m_form.pessoaFisica) chkServicoNotarialClick();
    m_form.numero = m_tolv.GetContribuinte().GetNiFormatado();
    TomaNome();
    return true;
  }
  // The number stays as typed while the rule holds it.
  TomaNome();
  AplicaRegraRaiz(true);
  return true;
}

// On entering the field, a valid number is shown as bare digits; an empty or invalid one stays as
// it is.
void NovaDeclaracao::edtNIEnter() {
  const TContribuinte& declarante = m_tolv.GetContribuinte();
  if (m_form.numero.isEmpty() || declarante.GetNiDigitos().isEmpty()) return;
  if (declarante.ValidaContribuinte() == 0) m_form.numero = declarante.GetNiDigitos();
}

// The model normalises the name and the form takes that value back; a name that ends up empty is
// refused with the message for the declarant's kind.
bool NovaDeclaracao::DeNomeExit() {
  TNomeContribuinte& nome = m_tolv.GetContribuinte().GetNome();
  try {
    nome.SetValor(m_form.nome);
  } catch (const EContribuinteInvalido& e) {
    m_avisos.Mostra(e);
    return false;
  }
  m_form.nome = nome.GetValor();
  if (!m_form.nome.isEmpty()) return true;
  m_avisos.MostraTexto(
      TErro::FormataMensagem(m_form.pessoaFisica ? Mensagens::kNomeAusente : Mensagens::kNomeEmpresarialAusente, {}),
      TipoAviso::Erro);
  return false;
}

// Code 8 also shows a notice with a help button; a negative code (no selection) configures
// nothing.
void NovaDeclaracao::cbbCbTipoDeclaranteChange(int codigo) {
  if (codigo == 8)
    m_avisos.MostraTexto(TErro::FormataMensagem(Mensagens::kNaturezaExcepcional, {}), TipoAviso::Informacao,
                         kAjudaNovaDeclaracao, TErro::kBotaoOk | TErro::kBotaoAjuda);
  if (codigo >= 0) ConfiguraNatureza(codigo);
}

// Only a company must have a nature before leaving the list.
bool NovaDeclaracao::cbbCbTipoDeclaranteExit() {
  if (!Empresa() || m_form.natureza >= 0) return true;
  m_avisos.Exibe(QStringLiteral("Informe natureza do declarante."), TipoAviso::Erro);
  return false;
}

// The health-plan box is enabled only while the notarial box is checked, and disabling it also
// unchecks it, so a choice that can no longer be changed is not saved.
void NovaDeclaracao::chkServicoNotarialClick() {
  EstadoCaixa& planoSaude = m_form.caixas[PlanoSaude];
  planoSaude.habilitada = m_form.caixas[ServicoNotarial].marcada;
  if (!planoSaude.habilitada) planoSaude.marcada = false;
}

// Natures 0 and 8 show six boxes; 1 and 2 show the health plan and remittance; 3 and 4 show those
// plus funds and depositary. Any other code leaves form and model unchanged. Example: code 1 hides
// Fundos and unchecks it.
void NovaDeclaracao::ConfiguraNatureza(int codigo) {
  std::vector<Caixa> visiveis;
  if (Entre(codigo, {0, 8}))
    visiveis = {PlanoSaude, Fundos, Depositario, Remessa, Ostensivo, Copa};
  else if (Entre(codigo, {1, 2}))
    visiveis = {PlanoSaude, Remessa};
  else if (Entre(codigo, {3, 4}))
    visiveis = {PlanoSaude, Fundos, Depositario, Remessa};
  else
    return;
  m_form.natureza = codigo;
  m_tolv.SetNatureza(m_tolv.GetNaturezas().BuscaNatureza(codigo));
  for (int i = 0; i < kCaixas; ++i) {
    EstadoCaixa& c = m_form.caixas[size_t(i)];
    c.visivel = false;
    for (Caixa v : visiveis)
      if (v == i) c.visivel = true;
    // A hidden box says nothing: it is unchecked too.
    if (!c.visivel) c.marcada = false;
  }
}

// Enables the nature list and the three boxes that the root rule can lock.
void NovaDeclaracao::HabilitaLivres() {
  m_form.naturezaHabilitada = true;
  for (Caixa c : {Fundos, Depositario, Ostensivo}) m_form.caixas[c].habilitada = true;
}

// A name the user already typed is kept; only a blank one is filled from the model.
void NovaDeclaracao::TomaNome() {
  if (m_form.nome.trimmed().isEmpty()) m_form.nome = m_tolv.GetContribuinte().GetNome().GetValor();
}

// For natures 0, 3, 4 and 8 this is refused: the message shows the full CNPJ (the index's base
// plus its computed check digits) and the form's year, or the model's year when none is chosen.
// Other natures take the declared nature and lock the nature list and three boxes; leaving the
// number also copies the declared indicators into the boxes still visible. Returns false only on
// refusal.
bool NovaDeclaracao::AplicaRegraRaiz(bool saindoDoNumero) {
  const int natureza = m_tolv.GetCodigoNatureza();
  if (Entre(natureza, {0, 3, 4, 8})) {
    QString base;
    m_indice.GetNiOutroEstabelecimento(m_tolv, base);
    const QString cnpj = TCnpj::FormataCnpj(base + TCnpj::CalculaDVCnpj(base));
    const QString ano = m_form.ano >= 0 ? Anos()[size_t(m_form.ano)] : m_tolv.GetAnoCalendario();
    m_avisos.MostraTexto(TErro::FormataMensagem(Mensagens::kRaizJaDeclarada, cnpj + u';' + ano), TipoAviso::Erro, 0);
    return false;
  }
  // A public body's establishment: the nature of the one already declared, not to be changed.
  ConfiguraNatureza(natureza);
  m_form.naturezaHabilitada = false;
  for (Caixa c : {Fundos, Depositario, Ostensivo}) m_form.caixas[c].habilitada = false;
  if (saindoDoNumero) {
    const auto toma = [this](Caixa c, uint8_t valor) {
      if (m_form.caixas[c].visivel) m_form.caixas[c].marcada = valor != 0;
    };
    toma(PlanoSaude, m_tolv.GetInPlanoSaude());
    toma(Fundos, m_tolv.GetInAdmFC());
    toma(Depositario, m_tolv.GetInAdvogado());
    toma(Remessa, m_tolv.GetInRemessa());
    toma(Ostensivo, m_tolv.GetInOstensivo());
  }
  return true;
}

// A company also needs a nature, besides a number and a name that are not blank.
bool NovaDeclaracao::HabilitaOk() const {
  const bool basicos = !m_form.numero.trimmed().isEmpty() && !m_form.nome.trimmed().isEmpty();
  return Empresa() ? basicos && m_form.natureza >= 0 : basicos;
}

// Enter confirms only when OK would be enabled and the number passes the contributor check, which
// returns 0 for a valid number.
bool NovaDeclaracao::PodeConfirmarComEnter() const {
  if (!HabilitaOk() || m_form.nome.isEmpty() || m_form.numero.isEmpty()) return false;
  const TContribuinte& declarante = m_tolv.GetContribuinte();
  return !declarante.GetNiDigitos().isEmpty() && declarante.ValidaContribuinte() == 0;
}

// Writes each box's check mark to the model as 1 or 0.
void NovaDeclaracao::GravaIndicadores() {
  const auto marcada = [this](Caixa c) { return uint8_t(m_form.caixas[c].marcada ? 1 : 0); };
  m_tolv.SetInPlanoSaude(marcada(PlanoSaude));
  m_tolv.SetInServicoNotarial(marcada(ServicoNotarial));
  m_tolv.SetInAdmFC(marcada(Fundos));
  m_tolv.SetInAdvogado(marcada(Depositario));
  m_tolv.SetInRemessa(marcada(Remessa));
  m_tolv.SetInOstensivo(marcada(Ostensivo));
  m_tolv.SetInCopa(marcada(Copa));
}

// Checks run in order, and the first failure returns, with the field to focus where there is one;
// on most failures the Resultado is default-built.
NovaDeclaracao::Resultado NovaDeclaracao::BbOkClick(bool numeroComFoco) {
  // The number is left first, so that its checks run; a refused number has already told why.
  if (numeroComFoco && !edtNIExit()) return {false, Foco::Numero};
  // The summaries are zeroed even when a later check refuses.
  m_tolv.GetResumo().Zera();
  m_tolv.GetResumoGeral().Zera();
  if (m_form.numero.trimmed().isEmpty()) return {};

  TContribuinte& declarante = m_tolv.GetContribuinte();
  declarante.SetNi(m_form.numero);
  GravaIndicadores();
  // A year index of -1 falls back to the first year.
  const QString& ano = Anos()[size_t(qMax(0, m_form.ano))];
  m_tolv.SetAnoCalendario(ano);
  // Sim checked stores special situation 1, otherwise 0.
  m_tolv.SetSituacaoEspecial(m_form.simMarcado ? 1 : 0);

  try {
    declarante.GetNome().SetValor(m_form.nome);
  } catch (const EContribuinteInvalido& e) {
    m_avisos.Mostra(e);
    return {false, Foco::Nome};
  }
  if (m_form.nome.trimmed().isEmpty()) {
    m_avisos.MostraMensagem(Empresa() ? QStringLiteral("Nome empresarial inválido ou ausente.")
                                      : QStringLiteral("Nome inválido ou ausente."),
                            QStringLiteral("Erro"), 16);
    return {false, Foco::Nome};
  }
  if (Empresa() && m_form.natureza < 0) {
    m_avisos.MostraMensagem(QStringLiteral("Informe natureza do declarante."), QStringLiteral("Erro"), 16);
    return {false, Foco::Natureza};
  }
  if (m_indice.Localiza(m_tolv)) {
    m_avisos.MostraTexto(TErro::FormataMensagem(Empresa() ? Mensagens::kCnpjJaDeclarado : Mensagens::kCpfJaDeclarado,
                                                declarante.GetNiFormatado() + u';' + ano),
                         TipoAviso::Erro);
    return {};
  }
  // The root rule may change the nature and uncheck hidden boxes, which is why the indicators are
  // written again before inclusion.
  if (m_indice.BuscaOutroEstabelecimento(m_tolv) && !AplicaRegraRaiz(false)) return {};

  const QString pergunta = QStringLiteral("Confirma a criação da declaração ") +
                           (m_form.pessoaFisica ? QStringLiteral("CPF") : QStringLiteral("CNPJ")) +
                           QStringLiteral(": ") + declarante.GetNiFormatado() + u'?';
  // Only a "Sim" creates: a box closed any other way creates nothing.
  if (m_avisos.MostraMensagem(pergunta, QStringLiteral("Criar nova Tolv"), 36) != RespostaAviso::Sim) return {};

  // Cleared so that only Inclui can leave a key, which the check after it reads as success.
  m_tolv.SetTolvDK(QString());
  if (m_form.pessoaFisica) {
    m_tolv.SetCodigoNatureza(kNaturezaPessoaFisica);
    // No chosen event type (-1) is stored as 0.
    m_tolv.SetTipoEvento(uint8_t(qMax(0, m_form.tipoEvento)));
  }
  GravaIndicadores();
  try {
    m_indice.Inclui(m_tolv);
  } catch (const EContribuinteInvalido& e) {
    m_avisos.Mostra(e);
    return {};
  } catch (const bd::ErroBanco& e) {
    // Nothing was created: the dialog stays, for another try.
    m_avisos.MostraTexto(FalhaOperacao(QStringLiteral("Não foi possível criar a declaração."), e.mensagem()),
                         TipoAviso::Erro);
    return {};
  }
  // An index or database failure was told where it happened and created nothing.
  if (m_tolv.GetTolvDK().isEmpty()) return {};
  return {true, Foco::Nenhum};
}

// Restores the contributor type to the kind the form ended on.
void NovaDeclaracao::FormClose() { m_tolv.GetContribuinte().SetTipo(m_form.pessoaFisica ? kNiCpf : kNiCnpj); }

// Uses the second year as the one a typed date must carry.
std::optional<QString> NovaDeclaracao::CorrigeDataDigitada(const QString& texto) {
  return CorrigeDataDigitada(texto, Anos()[1]);
}

// Only text of nine characters, with '/' at index 4 and a year other than ano, is corrected: the
// first five characters are kept and ano replaces the last four. A leading '0' becomes "01", so
// the result then has ten characters. Anything else gives none.
std::optional<QString> NovaDeclaracao::CorrigeDataDigitada(const QString& texto, const QString& ano) {
  if (texto.size() != 9 || texto[4] != u'/' || texto.right(4) == ano) return std::nullopt;
  if (texto.startsWith(u'0')) return QStringLiteral("01") + texto.mid(1, 4) + ano;
  return texto.left(5) + ano;
}

// Left-pads with zeros: "123" padded to 11 gives eight zeros then "123"; a number of that length
// or longer comes back unchanged.
QString NovaDeclaracao::PreencheZeros(const QString& numero, int tamanho) {
  return numero.size() >= tamanho ? numero : QString(tamanho - numero.size(), u'0') + numero;
}
