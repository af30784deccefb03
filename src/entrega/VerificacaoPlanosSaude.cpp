/*
 * Checks the collective health plans by walking one joined statement whose rows come sorted by
 * operator, holder and dependant, so a change of operator or holder id between consecutive rows
 * marks where each one starts. VerificaPlanosSaude tracks those ids and hands each row to a
 * Percurso, which checks the operator, holder or dependant fields and adds findings to the
 * caller's TErros. Findings are flushed to the view right away, under an operator header and a
 * holder title that are each printed once. The counter and the clean flag belong to the caller and
 * are shared by reference.
 */
#include "entrega/VerificacaoPlanosSaude.h"

#include "entrega/IQuadroSecoes.h"
#include "nucleo/mensagens/Erros.h"
#include "nucleo/mensagens/Mensagens.h"
#include "nucleo/mensagens/Pendencia.h"
#include "nucleo/modelo/TTolv.h"
#include "nucleo/valores/NiContribuinte.h"
#include "nucleo/valores/NomeContribuinte.h"
#include "plataforma/bd/Consulta.h"
#include "secoes/TRegistroAns.h"
#include "secoes/TzuqDependentePlanoSaude.h"

namespace {

// Finding types given to AdicionaPendencia: kAviso for warnings, kErro for errors.
constexpr uint8_t kAviso = 0;
constexpr uint8_t kErro = 1;
// 9.999.999,99 in ten-thousandths.
constexpr int64_t kValorMaximo = 99999999900LL;

// The LEFT JOINs keep an operator with no holder and a holder with no dependants as rows whose
// holder or dependant columns are null; each name comes from BENEFICIARIOS by type and number.
const char* const kPlanos = R"(
SELECT O.TPO_ID, O.TPO_NR_PF_PJ, O.TPO_REGISTRO_ANS, BO.NM_NM_EMPR AS NOME_OPERADORA,
       T.TPT_ID, T.TPT_NR_PF_PJ, BT.NM_NM_EMPR AS NOME_TITULAR, T.TPT_VL_PAGO,
       D.TPD_ID, D.TPD_IN_PF_PJ, D.TPD_NR_PF_PJ, D.TPD_DT_NASC, D.TPD_NOME, BD.NM_NM_EMPR AS NOME_DEPENDENTE,
       D.TPD_VL_PAGO
FROM TB_PS_OPERADORA O
LEFT JOIN BENEFICIARIOS BO ON BO.IN_PF_PJ = O.TPO_IN_PF_PJ AND BO.NR_PF_PJ = O.TPO_NR_PF_PJ
LEFT JOIN TB_PS_TITULAR T ON T.TPT_TPO_ID = O.TPO_ID
LEFT JOIN BENEFICIARIOS BT ON BT.IN_PF_PJ = T.TPT_IN_PF_PJ AND BT.NR_PF_PJ = T.TPT_NR_PF_PJ
LEFT JOIN TB_PS_DEPENDENTE D ON D.TPD_TPT_ID = T.TPT_ID
LEFT JOIN BENEFICIARIOS BD ON BD.IN_PF_PJ = D.TPD_IN_PF_PJ AND BD.NR_PF_PJ = D.TPD_NR_PF_PJ
ORDER BY O.TPO_ID, T.TPT_NR_PF_PJ, T.TPT_ID, D.TPD_ID
)";

// The stored number lacks its check digit, so CalculaDVNi's digit is appended before formatting; a
// blank number gives an empty text.
QString Formatado(const QString& base) {
  const QString b = base.trimmed();
  return b.isEmpty() ? QString() : TNiContribuinte::FormataNi(b + TNiContribuinte::CalculaDVNi(b));
}

class Percurso {
 public:
  Percurso(TTolv& declaracao, TErros& erros, IQuadroSecoes& verificacao, int& contador, bool& limpo)
      : m_declaracao(declaracao), m_erros(erros), m_v(verificacao), m_contador(contador), m_limpo(limpo) {}

  // Starts a new operator; the header flag is reset so the next finding prints this operator's
  // header.
  void Operadora(const bd::Consulta& q) {
    m_operadora = q.campo(QStringLiteral("TPO_ID")).texto();
    m_niOperadora = Formatado(q.campo(QStringLiteral("TPO_NR_PF_PJ")).texto());
    m_operadoraListada = false;
    const QString& dono = m_operadora;
    if (q.campo(QStringLiteral("TPO_NR_PF_PJ")).texto().trimmed().isEmpty())
      Achado(Mensagens::kCnpjNaoInformado, kErro, dono, QStringLiteral("cnpj"), 54);
    const QString ans = q.campo(QStringLiteral("TPO_REGISTRO_ANS")).texto().trimmed();
    if (ans.isEmpty())
      Achado(Mensagens::kRegistroAnsAusente, kErro, dono, QStringLiteral("ans"), 54);
    else if (TRegistroAns::ValidaRegistroAns(ans) != 0)
      Achado(Mensagens::kRegistroAnsInvalido, kErro, dono, QStringLiteral("ans"), 54);
    QString nome = q.campo(QStringLiteral("NOME_OPERADORA")).texto().trimmed();
    if (nome.isEmpty())
      Achado(Mensagens::kNomeNaoInformado, kErro, dono, QStringLiteral("nome"), 54);
    else if (const int c = TNomeContribuinte::ValidaNome(nome, kNiCnpj, false))
      Achado(c, kErro, dono, QStringLiteral("nome"), 54);
    // The operator counts as one checked item; its findings are flushed without a holder title.
    ++m_contador;
    Lista(false);
    // A null TPT_ID means the join found no holder for this operator, which is an error of its
    // own.
    if (q.campo(QStringLiteral("TPT_ID")).nulo()) {
      Achado(Mensagens::kOperadoraSemTitular, kErro, dono, QStringLiteral("cnpj"), 54);
      Lista(false);
    }
  }

  void Titular(const bd::Consulta& q) {
    // m_temDependente is reset here and read by FimTitular when this holder ends.
    m_titular = q.campo(QStringLiteral("TPT_ID")).texto();
    m_baseTitular = q.campo(QStringLiteral("TPT_NR_PF_PJ")).texto().trimmed();
    m_nomeTitular = q.campo(QStringLiteral("NOME_TITULAR")).texto().trimmed();
    m_valorTitular = q.campo(QStringLiteral("TPT_VL_PAGO")).dezMilesimos();
    m_titularListado = false;
    m_temDependente = false;
    if (m_baseTitular.isEmpty()) Achado(Mensagens::kCpfNaoInformado, kErro, m_titular, QStringLiteral("cpf"), 55);
    QString nome = m_nomeTitular;
    if (nome.isEmpty())
      Achado(Mensagens::kNomeNaoInformado, kErro, m_titular, QStringLiteral("nome"), 55);
    else if (const int c = TNomeContribuinte::ValidaNome(nome, kNiCpf, false))
      Achado(c, kErro, m_titular, QStringLiteral("nome"), 55);
    // A zero payment here is only a warning; FimTitular adds an error when the holder then ends
    // with no dependant.
    Valor(m_valorTitular, m_titular, 55, Mensagens::kValorTitularZero, kAviso, {});
    ++m_contador;
    Lista(true);
  }

  void Dependente(const bd::Consulta& q) {
    m_temDependente = true;
    const QString dono = q.campo(QStringLiteral("TPD_ID")).texto();
    const bool semTipo = q.campo(QStringLiteral("TPD_IN_PF_PJ")).nulo();
    const bool semNi = q.campo(QStringLiteral("TPD_NR_PF_PJ")).nulo();
    const QString nascimento = q.campo(QStringLiteral("TPD_DT_NASC")).texto().trimmed();
    // A dependant with no type, no number and no birth date gets a warning; failing that, a number
    // equal to the holder's is an error.
    if (semTipo && semNi && q.campo(QStringLiteral("TPD_DT_NASC")).nulo())
      Achado(Mensagens::kDependenteSemCpfNemNascimento, kAviso, dono, QStringLiteral("cpf"), 56);
    else if (!semNi && q.campo(QStringLiteral("TPD_NR_PF_PJ")).texto().trimmed() == m_baseTitular)
      Achado(Mensagens::kCpfDependenteIgualTitular, kErro, dono, QStringLiteral("cpf"), 56);
    // A dependant with neither type nor number has no BENEFICIARIOS row to join, so its name comes
    // from TPD_NOME.
    QString nome = (semTipo && semNi ? q.campo(QStringLiteral("TPD_NOME")) : q.campo(QStringLiteral("NOME_DEPENDENTE")))
                       .texto()
                       .trimmed();
    const QString nomeLinha = nome;
    if (nome.isEmpty())
      Achado(Mensagens::kNomeAusente, kErro, dono, QStringLiteral("nome"), 56);
    else if (const int c = TNomeContribuinte::ValidaNome(nome, kNiCpf, false))
      Achado(c, kErro, dono, QStringLiteral("nome"), 56);
    if (!nascimento.isEmpty()) {
      // Stored AAAAMMDD; anything else goes to the rule as it stands.
      const QString ddmmaaaa =
          nascimento.size() == 8 ? nascimento.mid(6, 2) + nascimento.mid(4, 2) + nascimento.left(4) : nascimento;
      // Example: the stored "20100315" becomes "15032010" for the rule and "15/03/2010" in the
      // message.
      const int c = TzuqDependentePlanoSaude::ValidaDataNascimento(
          ddmmaaaa, m_declaracao.GetAnoCalendario(), m_declaracao.GetSituacaoEspecial() != 0,
          m_declaracao.GetDataEvento());
      // The texts of kDataInvalida and kNascimentoPosteriorEvento name the date: as DD/MM/AAAA, or as stored
      // when it has no such form.
      const QString data = nascimento.size() == 8
                               ? ddmmaaaa.left(2) + u'/' + ddmmaaaa.mid(2, 2) + u'/' + ddmmaaaa.mid(4)
                               : nascimento;
      // The rule's codes are weighted here: posterior to the event and invalid are errors that
      // carry the date, before 1901 and verify are warnings, and any other nonzero code is an
      // error.
      if (c == Mensagens::kNascimentoPosteriorEvento || c == Mensagens::kDataInvalida)
        Achado(c, kErro, dono, QStringLiteral("dt_nascimento"), 56, data);
      else if (c == Mensagens::kNascimentoAntes1901 || c == Mensagens::kVerifiqueNascimento)
        Achado(c, kAviso, dono, QStringLiteral("dt_nascimento"), 56);
      else if (c != 0)
        Achado(c, kErro, dono, QStringLiteral("dt_nascimento"), 56);
    }
    // Unlike the holder's, a dependant's zero payment is an error, and its message names the
    // dependant's line.
    Valor(q.campo(QStringLiteral("TPD_VL_PAGO")).dezMilesimos(), dono, 56, Mensagens::kValorDependenteZero, kErro,
          nomeLinha);
    ++m_contador;
    // Dependant findings get a title line of their own each time and, unlike Lista, leave the
    // shown count unchanged.
    if (m_erros.GetQuantidade() > 0) {
      Cabecalhos(true);
      m_v.IncluiTitulo(QStringLiteral("10         Dependente - ") + nomeLinha);
      m_v.IncluiErros(m_erros);
      m_erros.Limpa();
    }
  }

  // A holder without dependants must have paid something.
  void FimTitular() {
    // An empty m_titular means the current operator has no holder, so there is nothing to close.
    if (m_titular.isEmpty() || m_temDependente) return;
    if (m_valorTitular == 0) {
      Achado(Mensagens::kTitularSemDependenteValorZero, kErro, m_titular, QStringLiteral("valor"), 55);
      ++m_contador;
      Lista(true);
    }
  }

  // Clears the holder so that, for an operator without one, the next FimTitular does not close the
  // previous operator's holder again.
  void SemTitular() { m_titular.clear(); }

 private:
  void Achado(int codigo, uint8_t tipo, const QString& dono, const QString& quem, int objeto,
              const QString& argumentos = {}) {
    AdicionaPendencia<TErro>(m_erros, uint16_t(codigo), argumentos, tipo, dono, quem, uint8_t(objeto));
  }
  // Example: 100000000000 is above kValorMaximo (99999999900) and is an error; 0 takes the
  // caller's code and type.
  void Valor(int64_t valor, const QString& dono, int objeto, int codigoZero, uint8_t tipoZero,
             const QString& argumentoZero) {
    if (valor < 0)
      Achado(Mensagens::kValorPlanoSaudeInvalido, kErro, dono, QStringLiteral("valor"), objeto);
    else if (valor == 0)
      Achado(codigoZero, tipoZero, dono, QStringLiteral("valor"), objeto, argumentoZero);
    else if (valor > kValorMaximo)
      Achado(Mensagens::kValorSuperior9999999, kErro, dono, QStringLiteral("valor"), objeto);
  }
  // Any listing clears the caller's clean flag; the operator header and holder title are each
  // printed at most once per operator and holder.
  void Cabecalhos(bool comTitular) {
    m_limpo = false;
    if (!m_operadoraListada) {
      m_operadoraListada = true;
      m_v.IncluiCabecalhoPlanoSaude(m_niOperadora);
    }
    if (comTitular && !m_titularListado) {
      m_titularListado = true;
      m_v.IncluiTitulo(QStringLiteral("10Titular - ") + Formatado(m_baseTitular) + QStringLiteral(" - ") +
                       m_nomeTitular);
    }
  }
  // Does nothing when there are no findings; otherwise it lists them and refreshes the shown
  // count.
  void Lista(bool comTitular) {
    if (m_erros.GetQuantidade() == 0) return;
    Cabecalhos(comTitular);
    m_v.IncluiErros(m_erros);
    m_erros.Limpa();
    m_v.SetVerificados(m_contador);
  }

  TTolv& m_declaracao;
  TErros& m_erros;
  IQuadroSecoes& m_v;
  int& m_contador;
  bool& m_limpo;
  QString m_operadora, m_niOperadora, m_titular, m_baseTitular, m_nomeTitular;
  int64_t m_valorTitular = 0;
  bool m_operadoraListada = false;
  bool m_titularListado = false;
  bool m_temDependente = false;
};

}  // namespace

QString ConsultaPlanosSaude() { return QString::fromLatin1(kPlanos); }

void VerificaPlanosSaude(TTolv& declaracao, TErros& erros, IQuadroSecoes& verificacao, int& contador,
                         bool& limpo) {
  bd::Consulta q(declaracao.GetTransacaoDeclaracao(), ConsultaPlanosSaude());
  q.abre();
  Percurso p(declaracao, erros, verificacao, contador, limpo);
  erros.Limpa();
  // Starting at -1 makes the first row open an operator; FimTitular then returns because no holder
  // is set yet.
  int operadora = -1;
  int titular = -1;
  for (; !q.eof() && !verificacao.GetParado(); q.proximo()) {
    const int idOperadora = q.campo(QStringLiteral("TPO_ID")).inteiro();
    const bool semTitular = q.campo(QStringLiteral("TPT_ID")).nulo();
    const int idTitular = semTitular ? -1 : q.campo(QStringLiteral("TPT_ID")).inteiro();
    // The previous holder is closed before a new operator or holder overwrites its state.
    if (idOperadora != operadora || idTitular != titular) p.FimTitular();
    if (idOperadora != operadora) {
      operadora = idOperadora;
      // Reset so that the new operator's first holder is always opened, even if its id matches the
      // last one seen.
      titular = -1;
      p.SemTitular();
      p.Operadora(q);
    }
    if (!semTitular && idTitular != titular) {
      titular = idTitular;
      p.Titular(q);
    }
    // A null TPD_ID is a holder without dependants.
    if (!q.campo(QStringLiteral("TPD_ID")).nulo()) p.Dependente(q);
    verificacao.ProcessaEventos();
  }
  // A stopped run leaves its last holder unclosed.
  if (!verificacao.GetParado()) p.FimTitular();
  q.fecha();
  verificacao.SetVerificados(contador);
}
