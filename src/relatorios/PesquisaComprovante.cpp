/*
 * Builds a parameterized search over V_SELECIONABENEFRRA from a number criterion and a name
 * criterion, then runs it in a read-only transaction. Monta turns each criterion into WHERE
 * conditions whose values go in as named parameters, stored beside the SQL text. Le binds those
 * parameters by name and returns one Achado per distinct row, ordered by kind and number.
 */
#include "relatorios/PesquisaComprovante.h"

#include <QStringList>

#include "nucleo/modelo/TBeneficiarioTolv.h"
#include "nucleo/valores/NiContribuinte.h"
#include "nucleo/valores/UtilTexto.h"
#include "plataforma/bd/Consulta.h"
#include "plataforma/bd/PadraoLike.h"
#include "plataforma/bd/Transacao.h"

QString PesquisaComprovante::Achado::CpfCnpj() const {
  // `numero` holds the number without check digits; these are computed, appended, and the whole is
  // then formatted.
  return TNiContribuinte::FormataNi(numero + TNiContribuinte::CalculaDVNi(numero));
}

PesquisaComprovante PesquisaComprovante::Monta(int criterioNi, const QString& ni, int criterioNome, const QString& nome) {
  PesquisaComprovante p;
  QStringList condicoes;
  // Stores the value under its name and returns the placeholder to write into the text, so typed
  // values never enter the SQL itself.
  const auto parametro = [&p](const QString& nomeParametro, const QString& valor) {
    p.parametros.emplace_back(nomeParametro, valor);
    return u':' + nomeParametro;
  };
  const auto faixa = [&](const QString& tipo, int tamanho) {
    // A typed prefix becomes a range over the base's width: "123" for a CPF base of 9 gives
    // 123000000 to 123999999. A prefix longer than the base is cut to it.
    const QString menor = (ni + QString(tamanho, u'0')).left(tamanho);
    const QString maior = (ni + QString(tamanho, u'9')).left(tamanho);
    condicoes << QStringLiteral("IN_PF_PJ = ") + parametro(QStringLiteral("TIPO"), tipo)
              << QStringLiteral("NR_PF_PJ >= ") + parametro(QStringLiteral("NI_MENOR"), menor)
              << QStringLiteral("NR_PF_PJ <= ") + parametro(QStringLiteral("NI_MAIOR"), maior);
  };
  switch (criterioNi) {
    case kInicioCpf:
      faixa(QStringLiteral("1"), 9);
      break;
    case kInicioCnpj:
      faixa(QStringLiteral("2"), 12);
      break;
    case kSomentePF:
      condicoes << QStringLiteral("IN_PF_PJ = ") + parametro(QStringLiteral("TIPO"), QStringLiteral("1"))
                << QStringLiteral("NR_PF_PJ >= ") + parametro(QStringLiteral("NI_MENOR"), QStringLiteral("000000000"));
      break;
    case kSomentePJ:
      condicoes << QStringLiteral("IN_PF_PJ = ") + parametro(QStringLiteral("TIPO"), QStringLiteral("2"))
                << QStringLiteral("NR_PF_PJ >= ") + parametro(QStringLiteral("NI_MENOR"), QStringLiteral("000000000000"));
      break;
    default:
      // Any other criterion with a typed number searches for exactly that number, using the kind
      // and base that TBeneficiarioTolv gives for it.
      if (!ni.trimmed().isEmpty()) {
        TBeneficiarioTolv beneficiario;
        beneficiario.SetNi(ni);
        condicoes << QStringLiteral("IN_PF_PJ = ") + parametro(QStringLiteral("TIPO"), QString::number(beneficiario.GetTipo()))
                  << QStringLiteral("NR_PF_PJ = ") + parametro(QStringLiteral("NI_IGUAL"), beneficiario.GetBase());
      }
      break;
  }
  if (!nome.isEmpty()) {
    const QString busca = RemoveAcentos(nome);
    const QStringList palavras = SeparaPalavras(busca, false);
    // The name in capitals without accents, kept beside the name and indexed.
    const QString coluna = QStringLiteral("NM_NM_EMPR_CV");
    const auto inicio = [&](const QString& texto) {
      condicoes << coluna + QStringLiteral(" >= ") + parametro(QStringLiteral("NOME_MENOR"), texto)
                << coluna + QStringLiteral(" <= ") + parametro(QStringLiteral("NOME_MAIOR"), texto + QStringLiteral("zzzzzzzzzzz"));
    };
    const auto padrao = [&](bool abreComCuringa) {
      QString texto = abreComCuringa ? QStringLiteral("%") : QString();
      // Typed percent signs and underscores are letters of the name, not wildcards.
      for (const QString& palavra : palavras) texto += bd::EscapaLike(palavra) + u'%';
      condicoes << bd::CondicaoLike(coluna, parametro(QStringLiteral("NOME_PADRAO"), texto));
    };
    switch (criterioNome) {
      case kIgual:
        condicoes << coluna + QStringLiteral(" = ") + parametro(QStringLiteral("NOME_IGUAL"), busca);
        break;
      // The first word limits the range, and when there are more words, the pattern without a
      // leading % also requires them after it.
      case kPrimeiraPalavra:
        inicio(palavras.value(0));
        if (palavras.size() > 1) padrao(false);
        break;
      case kTodasPalavras:
        // With a leading % the same words may begin anywhere in the name: "%A%B%".
        padrao(true);
        break;
      default:
        inicio(busca);
        break;
    }
  }
  // Conditions are joined with where/and in the order they were added; with none, every row of the
  // view is listed.
  QStringList linhas{QStringLiteral("Select distinct IN_PF_PJ, NR_PF_PJ, NM_NM_EMPR from V_SELECIONABENEFRRA")};
  for (int i = 0; i < condicoes.size(); ++i)
    linhas << (i == 0 ? QStringLiteral("where ") : QStringLiteral("and ")) + condicoes[i];
  linhas << QStringLiteral("order by in_pf_pj, nr_pf_pj");
  p.sql = linhas.join(u'\n');
  return p;
}

std::vector<PesquisaComprovante::Achado> PesquisaComprovante::Le(bd::Conexao& banco) const {
  std::vector<Achado> achados;
  // Reads in a read-only transaction, committed once all rows are taken.
  bd::Transacao t(banco, bd::OpcoesTransacao::somenteLeitura());
  bd::Consulta q(t, sql);
  for (const auto& [nome, valor] : parametros) q.param(nome, valor);
  q.abre();
  // Kind and number are trimmed; the name is kept as it comes.
  for (; !q.eof(); q.proximo())
    achados.push_back({q.campo(QStringLiteral("IN_PF_PJ")).texto().trimmed(),
                       q.campo(QStringLiteral("NR_PF_PJ")).texto().trimmed(), q.campo(QStringLiteral("NM_NM_EMPR")).texto()});
  t.commit();
  return achados;
}
