/*
 * Keeps a holder's dependants as grid rows and stores them through the dependant storage object.
 * Carrega reads the rows. The first accepted cell text on a row, or Acrescenta, makes it the one
 * pending row, and editavel keeps a copy of its stored values for Cancela. SetTextoCelula checks
 * each text on a copy of the row before it changes anything. Confirma checks the whole row,
 * inserts or updates it, then reloads every row, which ends the pending state. Each change of
 * shape goes through ajustaForma, which resizes the grid and emits Mudou.
 */
#include "secoes/gui/TModeloDependentes.h"

#include <algorithm>
#include <stdexcept>

#include "controles/CaixaMensagem.h"
#include "nucleo/mensagens/Mensagens.h"
#include "secoes/gui/ServicosEditor.h"
#include "nucleo/valores/Contribuinte.h"
#include "nucleo/mensagens/Erros.h"
#include "nucleo/valores/Monetario.h"
#include "nucleo/valores/NiContribuinte.h"
#include "nucleo/valores/NomeContribuinte.h"
#include "secoes/TzuqDependentePlanoSaude.h"
#include "secoes/TzuqDependentePlanoSaudeDAO.h"
#include "secoes/TzuqPlanoSaudeDAO.h"
#include "secoes/TzuqTitularPlanoSaude.h"

namespace {

// Captions of the caption row, in the order of the Coluna enumeration.
const char* const kTitulos[] = {"CPF", "Nome", "Data de nascimento", "Relação de dependência", "Valor pago no ano"};

QString Digitos(const QString& texto) { return TzuqDependentePlanoSaude::RetiraMascara(texto.trimmed()); }

// 150310 -> 15/03/10; 15032010 -> 15/03/2010; any other text as typed.
QString ComBarras(const QString& texto) {
  // Slashes are taken out first, so "15/03/2010" is rebuilt the same way as "15032010".
  const QString d = TzuqDependentePlanoSaude::RetiraBarras(texto.trimmed());
  if ((d.size() == 6 || d.size() == 8) && std::all_of(d.begin(), d.end(), [](QChar c) { return c.isDigit(); }))
    return d.left(2) + u'/' + d.mid(2, 2) + u'/' + d.mid(4);
  return texto.trimmed();
}
}  // namespace

// Sizes the grid at once, so an empty model already shows its caption row.
TModeloDependentes::TModeloDependentes(QObject* pai) : TModeloGrid(pai) { ajustaForma(); }

void TModeloDependentes::DefineArmazenamento(TzuqDependentePlanoSaudeDAO* dao, TzuqPlanoSaudeDAO* daoOperadora) {
  m_dao = dao;
  m_daoOperadora = daoOperadora;
  // Without storage, whatever rows remain are dropped and the grid keeps only its caption row.
  if (!dao) Carrega(nullptr);
}

TModeloDependentes::~TModeloDependentes() = default;

void TModeloDependentes::DefineDeclaracao(const QString& anoCalendario, bool temEvento, const QString& dataEvento) {
  m_anoCalendario = anoCalendario;
  m_temEvento = temEvento;
  m_dataEvento = dataEvento;
}

void TModeloDependentes::ajustaForma() {
  // One grid row per data row plus the caption row: three dependants make four rows.
  SetDimensoes(kColunas, int(m_linhas.size()) + 1, 0, 1);
  Atualiza();
  emit Mudou();
}

void TModeloDependentes::Carrega(TzuqTitularPlanoSaude* titular) {
  m_titular = titular;
  m_linhas.clear();
  m_pendente = -1;
  m_inserindo = false;
  m_original.reset();
  // A holder not yet stored (id 0 or less) has no dependants to read, so the grid stays empty.
  if (m_dao && titular && titular->GetId() > 0) {
    const QString& ano = m_anoCalendario;
    for (const auto& d : m_dao->ConsultaPorTitular(*titular)) {
      TLinhaDependente l;
      l.id = d->GetId();
      l.titular = titular->GetId();
      l.cpf = d->GetContribuinte().GetNiFormatado();
      const QString data = d->GetDataNascimento().trimmed();
      if (!data.isEmpty()) {
        // Maior de idade is worked out against the declaration's calendar year, so
        // DefineDeclaracao must come before Carrega.
        l.dtNascimento = TzuqDependentePlanoSaude::FormataData(TzuqDependentePlanoSaude::DataParaDDMMAAAA(data));
        l.maiorIdade = TzuqDependentePlanoSaude::EhMaiorDeIdade(data, ano);
      }
      l.cdRelacao = d->GetCdRelacaoDependencia().trimmed();
      // The shown text comes from the list given to DefineRelacoes; a code missing from that list
      // leaves the relation blank.
      if (!l.cdRelacao.isEmpty()) l.relacao = DescreveRelacao(l.cdRelacao);
      l.nome = d->GetContribuinte().GetNome().GetValor();
      l.valor = d->GetValorPago().GetValorMonetario();
      m_linhas.push_back(std::move(l));
    }
  }
  ajustaForma();
}

int TModeloDependentes::Localiza(int id) const {
  // Linear search; -1 when no row carries the id, including new rows, whose id is 0.
  for (int i = 0; i < Quantidade(); ++i)
    if (m_linhas[size_t(i)].id == id) return i;
  return -1;
}

QString TModeloDependentes::DescreveRelacao(const QString& codigo) const {
  // Only the first two characters are compared, ignoring case, so "04" and "04 - anything" find
  // the same entry.
  for (const TzuqRelacaoDependencia& r : m_relacoes)
    if (r.Codigo.compare(codigo.left(2), Qt::CaseInsensitive) == 0) return r.Codigo + QStringLiteral(" - ") + r.Descricao;
  return {};
}

bool TModeloDependentes::Acrescenta() {
  // Refused while another row is pending, and for a holder not yet stored, because the new row
  // needs the holder's id.
  if (m_pendente >= 0 || !m_titular || m_titular->GetId() <= 0) return false;
  emit DimensoesVaoMudar();
  TLinhaDependente l;
  l.titular = m_titular->GetId();
  m_linhas.push_back(l);
  m_pendente = Quantidade() - 1;
  m_inserindo = true;
  m_original.reset();
  ajustaForma();
  return true;
}

void TModeloDependentes::Cancela() {
  if (m_pendente < 0) return;
  emit DimensoesVaoMudar();
  // A new row is removed; a stored row gets back the copy editavel took. Without that copy, the
  // row keeps what was typed.
  if (m_inserindo)
    m_linhas.erase(m_linhas.begin() + m_pendente);
  else if (m_original)
    m_linhas[size_t(m_pendente)] = *m_original;
  m_pendente = -1;
  m_inserindo = false;
  m_original.reset();
  ajustaForma();
}

std::optional<TModeloDependentes::Recusa> TModeloDependentes::Confirma() {
  // Nothing pending, or no storage: there is nothing to store.
  if (m_pendente < 0 || !m_dao) return std::nullopt;
  const int i = m_pendente;
  const TLinhaDependente l = m_linhas[size_t(i)];
  // An untouched row is given up rather than refused, so leaving a blank new row costs nothing.
  if (l.Vazia()) {
    Cancela();
    return std::nullopt;
  }
  // Each refusal marks the entry, shows the message and names the row and column, so the grid can
  // put the cursor on the cell at fault.
  const auto recusa = [&](int codigo, const QString& argumento, int coluna) {
    ServicosEditor::RecusaEntrada(codigo);
    ExibeMensagem(TErro::FormataMensagem(codigo, argumento), TipoMensagem::Erro);
    return Recusa{i, coluna};
  };
  if (l.nome.trimmed().isEmpty()) return recusa(Mensagens::kNomeInvalido, {}, ColNome);
  // The amount is checked before the CPF and name go into the object, so an empty amount is
  // reported even when other cells would also fail.
  if (l.valor <= Valor()) return recusa(Mensagens::kValorDependenteZero, l.nome, ColValor);

  TzuqDependentePlanoSaude dependente(*m_titular);
  dependente.SetId(l.id);
  try {
    if (!l.cpf.isEmpty()) dependente.GetContribuinte().SetNi(l.cpf);
    dependente.GetContribuinte().GetNome().SetValor(l.nome);
  } catch (const TErro& erro) {
    // The name's messages follow the number's in the catalogue.
    const bool doNome = l.cpf.isEmpty() || erro.Codigo() >= Mensagens::kNomeMinimoDuasLetras;
    return recusa(erro.Codigo(), erro.Argumentos(), doNome ? ColNome : ColCpf);
  }
  dependente.GetValorPago().SetValorMonetario(l.valor);
  if (!l.dtNascimento.isEmpty())
    dependente.SetDataNascimento(TzuqDependentePlanoSaude::DataNascimentoArmazenada(l.dtNascimento));
  dependente.SetCdRelacaoDependencia(l.cdRelacao);
  // Id 0 or less means the row was never stored, so it is inserted; otherwise it is updated.
  if (l.id <= 0)
    m_dao->Inclui(dependente);
  else
    m_dao->Atualiza(dependente);
  // The stored row comes back formatted and keyed, in the storage's order.
  emit DimensoesVaoMudar();
  // Reloading also clears the pending state, so after a successful Confirma no row is pending.
  Carrega(m_titular);
  return std::nullopt;
}

void TModeloDependentes::Exclui(int i) {
  if (i < 0 || i >= Quantidade()) return;
  // A pending new row has nothing stored, so deleting it only gives it up.
  if (i == m_pendente && m_inserindo) {
    Cancela();
    return;
  }
  const int id = m_linhas[size_t(i)].id;
  // Only a row with a stored id is deleted from the database; the grid row is removed in any case.
  if (id > 0 && m_titular && m_dao) {
    TzuqDependentePlanoSaude dependente(*m_titular);
    dependente.SetId(id);
    m_dao->Exclui(dependente);
  }
  emit DimensoesVaoMudar();
  m_linhas.erase(m_linhas.begin() + i);
  // The pending index is shifted so it keeps pointing at the same row. For example, pending 3
  // becomes 2 after row 1 is deleted.
  if (m_pendente == i) {
    m_pendente = -1;
    m_original.reset();
  } else if (m_pendente > i) {
    --m_pendente;
  }
  ajustaForma();
}

Valor TModeloDependentes::Total() const {
  Valor total;
  for (const TLinhaDependente& l : m_linhas) total += l.valor;
  return total;
}

QString TModeloDependentes::GetTextoCelula(int col, int lin) const {
  // Row 0 is the caption row.
  if (lin == 0) return col >= 0 && col < kColunas ? QString::fromUtf8(kTitulos[col]) : QString();
  const int i = LinhaDados(lin);
  if (i < 0 || i >= Quantidade()) return {};
  const TLinhaDependente& l = m_linhas[size_t(i)];
  switch (col) {
    case ColCpf: return l.cpf;
    case ColNome: return l.nome;
    case ColDtNascimento: return l.dtNascimento;
    case ColRelacao: return l.relacao;
    // A zero amount shows as empty only on the pending row, so the user types into a blank cell.
    // Stored rows show the formatted zero.
    case ColValor: return l.valor.ehZero() && i == m_pendente ? QString() : l.valor.formata(2, true);
    default: return {};
  }
}

QString TModeloDependentes::GetTextoEdicao(int col, int lin) const {
  const int i = LinhaDados(lin);
  // The editor gets raw text: CPF digits, the date without slashes, the two-character relation
  // code, and the amount without grouping.
  if (lin == 0 || i < 0 || i >= Quantidade()) return {};
  const TLinhaDependente& l = m_linhas[size_t(i)];
  switch (col) {
    case ColCpf: return Digitos(l.cpf);
    case ColDtNascimento: return TzuqDependentePlanoSaude::RetiraBarras(l.dtNascimento);
    case ColRelacao: return l.cdRelacao;
    case ColValor: return l.valor.ehZero() ? QString() : l.valor.formata(2, false);
    default: return GetTextoCelula(col, lin);
  }
}

TLinhaDependente& TModeloDependentes::editavel(int i) {
  // The first edit of a stored row makes it the pending row and keeps a copy of it for Cancela.
  if (m_pendente != i) {
    // One pending row at a time: the grid stores the other before it moves here.
    if (m_pendente >= 0) throw std::logic_error("Outra linha de dependente pendente");
    m_pendente = i;
    m_inserindo = false;
    m_original = m_linhas[size_t(i)];
  }
  return m_linhas[size_t(i)];
}

void TModeloDependentes::SetTextoCelula(int col, int lin, const QString& texto) {
  const int i = LinhaDados(lin);
  if (lin == 0 || i < 0 || i >= Quantidade()) return;
  // Checked on a copy: a refused text changes nothing.
  TLinhaDependente l = m_linhas[size_t(i)];
  try {
    switch (col) {
      case ColCpf: celulaCpf(l, texto); break;
      case ColNome: celulaNome(l, texto); break;
      case ColDtNascimento: celulaData(l, texto); break;
      case ColRelacao: celulaRelacao(l, texto); break;
      case ColValor: celulaValor(l, texto); break;
      default: return;
    }
  } catch (const TErro& erro) {
    // The grid's editor shows the message and keeps the focus.
    ServicosEditor::RecusaEntrada(erro.Codigo());
    // The TErro is rethrown, so the caller gets the code and its argument.
    throw;
  }
  editavel(i) = std::move(l);
  emit Mudou();
}

void TModeloDependentes::celulaCpf(TLinhaDependente& l, const QString& texto) {
  const QString digitos = Digitos(texto);
  if (digitos.isEmpty()) {
    l.cpf.clear();
    return;
  }
  TContribuinte cpf(kNiCpf);
  // A nonzero validation code becomes the error, with the typed text as its argument.
  if (const int codigo = cpf.Valida(digitos)) throw TErro(uint16_t(codigo), texto.trimmed());
  const QString formatado = TzuqDependentePlanoSaude::FormataCpf(digitos);
  if (m_titular && digitos == m_titular->GetContribuinte().GetNiDigitos())
    throw TErro(Mensagens::kCpfDependenteIgualTitular, formatado);
  // Only the first nine digits are searched among the holder's dependants. A match on the row's
  // own id is not a repeat, so re-entering a stored row's CPF passes.
  const int outro = m_titular && m_dao ? m_dao->JaExiste(digitos.left(9), m_titular->GetId()) : 0;
  if (outro > 0 && outro != l.id) throw TErro(Mensagens::kCpfDependenteRepetido, formatado);
  l.cpf = formatado;
  // The name is looked up only while the name cell is still blank, so a typed name is never
  // overwritten.
  if (l.nome.trimmed().isEmpty() && m_daoOperadora) l.nome = m_daoOperadora->BuscaNome(digitos, kNiCpf);
}

void TModeloDependentes::celulaNome(TLinhaDependente& l, const QString& texto) {
  QString nome = texto;
  int codigo = TNomeContribuinte::ValidaNome(nome, kNiCpf, true);
  // The combined person-or-company message is swapped for the person-only one, since a dependant
  // is always a person.
  if (codigo == Mensagens::kCaracteresInvalidosNomeOuEmpresa) codigo = Mensagens::kCaracteresInvalidosNome;
  if (codigo) throw TErro(uint16_t(codigo), texto);
  l.nome = nome;
}

void TModeloDependentes::celulaData(TLinhaDependente& l, const QString& texto) {
  if (texto.trimmed().isEmpty()) {
    l.dtNascimento.clear();
    l.maiorIdade = false;
    return;
  }
  const QString data = ComBarras(texto);
  const int codigo = TzuqDependentePlanoSaude::ValidaDataNascimento(data, m_anoCalendario, m_temEvento, m_dataEvento);
  // A date before 1901 and the "check the birth date" code are accepted; every other nonzero code
  // refuses the text.
  if (codigo != 0 && codigo != Mensagens::kNascimentoAntes1901 && codigo != Mensagens::kVerifiqueNascimento)
    throw TErro(uint16_t(codigo), data);
  const QString aaaammdd = TzuqDependentePlanoSaude::DataNascimentoArmazenada(data);
  l.dtNascimento = TzuqDependentePlanoSaude::FormataData(TzuqDependentePlanoSaude::DataParaDDMMAAAA(aaaammdd));
  l.maiorIdade = TzuqDependentePlanoSaude::EhMaiorDeIdade(aaaammdd, m_anoCalendario);
  // The warning comes after the row is filled in, so the date is kept even though the message
  // appears.
  if (codigo == Mensagens::kVerifiqueNascimento)
    ExibeMensagem(TErro::FormataMensagem(Mensagens::kVerifiqueNascimento, {}), TipoMensagem::Aviso);
}

void TModeloDependentes::celulaRelacao(TLinhaDependente& l, const QString& texto) {
  // Only the two-character code is read from the text, so "04 - Filho(a)" is read as "04".
  const QString codigo = texto.trimmed().left(2);
  if (codigo.isEmpty()) {
    l.relacao.clear();
    l.cdRelacao.clear();
    return;
  }
  const QString descricao = DescreveRelacao(codigo);
  if (descricao.isEmpty()) throw TErro(Mensagens::kRelacaoDependenciaInvalida, texto);
  // The code is taken back from the list's text, so it keeps the list's spelling even when typed
  // in another case.
  l.cdRelacao = descricao.left(2);
  l.relacao = descricao;
}

void TModeloDependentes::celulaValor(TLinhaDependente& l, const QString& texto) {
  TMonetario valor;
  // An empty text keeps the default-constructed amount instead of going through SetValor.
  if (!texto.trimmed().isEmpty()) valor.SetValor(texto);
  l.valor = valor.GetValorMonetario();
}

bool TModeloDependentes::CelulaEditavel(int col, int lin) const {
  // Grid rows 1 to Quantidade; the caption row and any row past the data are read-only.
  return col >= 0 && col < kColunas && lin >= 1 && LinhaDados(lin) < Quantidade();
}

QRect TModeloDependentes::GetAreaEditavel() const {
  // Columns 0 to the last, and rows 1 to Quantidade. With no dependants the bottom is above the
  // top.
  return QRect(QPoint(0, 1), QPoint(kColunas - 1, Quantidade()));
}

// The amount takes at most 8 integer digits; every other column takes 11.
int TModeloDependentes::MaxDigitosInteiros(int col, int) const { return col == ColValor ? 8 : 11; }

TModeloGrid::Pintura TModeloDependentes::PinturaDe(int col, int lin, Estado estado) const {
  Pintura p = TModeloGrid::PinturaDe(col, lin, estado);
  if (lin >= 1 && col == ColValor) p.alinhamento = Pintura::Direita;
  // Captions are left-aligned, except over the amount, so each caption lines up with its
  // right-aligned values.
  if (lin == 0) p.alinhamento = col == ColValor ? Pintura::Direita : Pintura::Esquerda;
  return p;
}
