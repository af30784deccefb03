#include "relatorios/PesquisaComprovante.h"

#include <QStringList>

#include "nucleo/TBeneficiarioTolv.h"
#include "nucleo/UtilTexto.h"

PesquisaComprovante PesquisaComprovante::Monta(int criterioNi, const QString& ni, int criterioNome, const QString& nome) {
  PesquisaComprovante p;
  QString tipoInicio = QStringLiteral("1");
  QString numeroInicio = QStringLiteral("000000000");
  QStringList condicoes;
  const auto parametro = [&p](const QString& nomeParametro, const QString& valor) {
    p.parametros.emplace_back(nomeParametro, valor);
    return u':' + nomeParametro;
  };
  const auto faixa = [&](const QString& tipo, int tamanho) {
    const QString menor = (ni + QString(tamanho, u'0')).left(tamanho);
    const QString maior = (ni + QString(tamanho, u'9')).left(tamanho);
    tipoInicio = tipo;
    numeroInicio = menor;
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
      tipoInicio = QStringLiteral("2");
      numeroInicio = QStringLiteral("000000000000");
      condicoes << QStringLiteral("IN_PF_PJ = ") + parametro(QStringLiteral("TIPO"), QStringLiteral("2"))
                << QStringLiteral("NR_PF_PJ >= ") + parametro(QStringLiteral("NI_MENOR"), numeroInicio);
      break;
    default:
      if (!ni.trimmed().isEmpty()) {
        TBeneficiarioTolv beneficiario;
        beneficiario.SetNi(ni);
        tipoInicio = QString::number(beneficiario.GetTipo());
        numeroInicio = beneficiario.GetBase();
        condicoes << QStringLiteral("IN_PF_PJ = ") + parametro(QStringLiteral("TIPO"), tipoInicio)
                  << QStringLiteral("NR_PF_PJ = ") + parametro(QStringLiteral("NI_IGUAL"), numeroInicio);
      }
      break;
  }
  if (!nome.isEmpty()) {
    const QString busca = RemoveAcentos(nome);
    const QStringList palavras = SeparaPalavras(busca, false);
    const QString coluna = QStringLiteral("UPPER(NM_NM_EMPR)");
    const auto inicio = [&](const QString& texto) {
      condicoes << coluna + QStringLiteral(" >= ") + parametro(QStringLiteral("NOME_MENOR"), texto)
                << coluna + QStringLiteral(" <= ") + parametro(QStringLiteral("NOME_MAIOR"), texto + QStringLiteral("zzzzzzzzzzz"));
    };
    // Typed percent signs and underscores are letters of the name, not wildcards.
    const auto literal = [](QString palavra) {
      palavra.replace(u'\\', QStringLiteral("\\\\")).replace(u'%', QStringLiteral("\\%")).replace(u'_', QStringLiteral("\\_"));
      return palavra;
    };
    const auto padrao = [&](bool abreComCuringa) {
      QString texto = abreComCuringa ? QStringLiteral("%") : QString();
      for (const QString& palavra : palavras) texto += literal(palavra) + u'%';
      condicoes << coluna + QStringLiteral(" LIKE ") + parametro(QStringLiteral("NOME_PADRAO"), texto) +
                       QStringLiteral(" ESCAPE '\\'");
    };
    switch (criterioNome) {
      case kIgual:
        condicoes << QStringLiteral("NM_NM_EMPR = ") + parametro(QStringLiteral("NOME_IGUAL"), busca);
        break;
      case kPrimeiraPalavra:
        inicio(palavras.value(0));
        if (palavras.size() > 1) padrao(false);
        break;
      case kTodasPalavras:
        padrao(true);
        break;
      default:
        inicio(busca);
        break;
    }
  }
  // The list runs from after its start key: the start is the number just below the lowest one
  // admitted.
  for (int i = numeroInicio.size() - 1; i >= 0; --i) {
    if (numeroInicio[i] != u'0') {
      numeroInicio[i] = QChar(numeroInicio[i].unicode() - 1);
      break;
    }
    if (i == 0) {
      numeroInicio = QString(numeroInicio.size(), u'0');
      break;
    }
    numeroInicio[i] = u'9';
  }
  QStringList linhas{QStringLiteral("Select distinct * from BUSCA_BENEFICIARIO_RRA_PROX(") +
                     parametro(QStringLiteral("IN_PF_PJ_IN"), tipoInicio) + QStringLiteral(", ") +
                     parametro(QStringLiteral("NR_PF_PJ_IN"), numeroInicio) + u')'};
  for (int i = 0; i < condicoes.size(); ++i)
    linhas << (i == 0 ? QStringLiteral("where ") : QStringLiteral("and ")) + condicoes[i];
  linhas << QStringLiteral("order by in_pf_pj, nr_pf_pj");
  p.sql = linhas.join(u'\n');
  return p;
}
