/*
 * Builds and checks the names that the backup and restore code uses: archive and database names,
 * path splitting, diskette counts and the number words of the restore confirmation.
 * NumeroPorExtenso splits a number into a thousands group and a units group. CentenaPorExtenso
 * spells each group in feminine forms such as uma, duas and duzentas.
 */
#include "copia/NomesCopia.h"

#include <QFileInfo>
#include <QRegularExpression>
#include <QStringList>

#include "nucleo/configuracao/ArquivosDeclaracao.h"
#include "nucleo/configuracao/Diretorios.h"
#include "nucleo/valores/Cnpj.h"
#include "nucleo/valores/Cpf.h"
#include "nucleo/valores/NiContribuinte.h"

namespace NomesCopia {

bool EhNomeIndice(const QString& nome) { return nome.compare(kIndice, Qt::CaseInsensitive) == 0; }

bool EhNomeBancoDeclaracao(const QString& nome) {
  return ArquivosDeclaracao::LeNomeBanco(nome, Qt::CaseInsensitive).has_value();
}

QString NomeBancoDaCopia(const QString& caminho) {
  const QString nome = QFileInfo(caminho).fileName();
  // The first occurrence of the extension, anywhere in the name, marks where the database part
  // ends; a name without it yields an empty result.
  const qsizetype fim = nome.indexOf(kExtensaoDeclaracao, 0, Qt::CaseInsensitive);
  if (fim < 0) return {};
  // This takes up to the 23 characters before the extension, or up to 26 when those hold no TOLV.
  // Only a result that passes EhNomeBancoDeclaracao is returned, upper-cased.
  const QString pessoa = nome.mid(std::max<qsizetype>(0, fim - 23), std::min<qsizetype>(fim, 23));
  const QString banco = (pessoa.contains(QStringLiteral("TOLV"), Qt::CaseInsensitive)
                             ? pessoa
                             : nome.mid(std::max<qsizetype>(0, fim - 26), std::min<qsizetype>(fim, 26))) +
                        QStringLiteral(".FDB");
  return EhNomeBancoDeclaracao(banco) ? banco.toUpper() : QString();
}

QString NomeCopiaDeclaracao(const QString& numeroBase, const QString& ano) {
  const QString base = numeroBase.trimmed();
  // The check digits from CalculaDVNi are appended to the trimmed number before the name is built.
  return ArquivosDeclaracao::NomeBanco(base + TNiContribuinte::CalculaDVNi(base), ano.trimmed(), kExtensaoDeclaracao);
}

std::pair<QString, QString> SeparaCaminho(const QString& caminho) {
  const qsizetype barra = caminho.lastIndexOf(u'/');
  if (barra < 0) return {QString(), caminho};
  // For example, "/a.cmp" gives {"/", "a.cmp"}, "/x/y/" gives {"/x/y", ""} and "nome" gives {"",
  // "nome"}.
  return {barra == 0 ? QStringLiteral("/") : caminho.left(barra), caminho.mid(barra + 1)};
}

Lembrados LeLembrados(ConfiguracoesTolv::AssistenteCopia assistente) {
  return {RemoveBarraFinal(ConfiguracoesTolv::DirCsDefault(assistente)),
          RemoveBarraFinal(ConfiguracoesTolv::DirCsUltimo(assistente)), ConfiguracoesTolv::ArqCsDefault(assistente),
          ConfiguracoesTolv::ArqCsUltimo(assistente)};
}

bool TemExtensao(const QString& caminho, const QString& extensao) {
  return caminho.endsWith(extensao, Qt::CaseInsensitive);
}

// For example, 10485760 bytes: 10 / 1.4 = 7.14, times 0.25 = 1.79, truncated to 1, plus 1 gives 2;
// zero bytes gives 1.
int QuantidadeDisquetes(int64_t tamanho) { return int(double(tamanho) / 1048576.0 / 1.4 * 0.25) + 1; }

QString TextoConfirmacao(int atual, int arquivo) {
  auto declaracoes = [](int n) {
    // Zero and one both take the singular, as in "zero declaração".
    return NumeroPorExtenso(n) + (n < 2 ? QStringLiteral(" declaração") : QStringLiteral(" declarações"));
  };
  return QStringLiteral("A base de dados atual contém ") + declaracoes(atual) +
         QStringLiteral(".\nAo restaurar a cópia de segurança haverá a substituição por outra base contendo ") +
         declaracoes(arquivo) + QStringLiteral(".\n\nCaso não deseje efetuar o procedimento clique em cancelar.");
}

bool DigitoVerificadorConfere(const QString& texto) {
  const qsizetype n = texto.size();
  // Ten or eleven characters check the CPF digits after the ninth, and thirteen or fourteen check
  // the CNPJ digits after the twelfth. The shorter length of each pair compares only the first
  // check digit, and any other length fails.
  if (n == 10 || n == 11) {
    const QString dv = TCpf::CalculaDVCpf(texto.left(9));
    return !dv.isEmpty() && texto.mid(9) == dv.left(n - 9);
  }
  if (n == 13 || n == 14) {
    const QString dv = TCnpj::CalculaDVCnpj(texto.left(12));
    return !dv.isEmpty() && texto.mid(12) == dv.left(n - 12);
  }
  return false;
}

QString CentenaPorExtenso(const QString& grupo) {
  static const QStringList unidades = {"", "uma", "duas", "três", "quatro", "cinco", "seis", "sete", "oito", "nove"};
  static const QStringList dezenove = {"", "onze", "doze", "treze", "quatorze", "quinze", "dezesseis", "dezessete",
                                       "dezoito", "dezenove"};
  static const QStringList dezenas = {"", "dez", "vinte", "trinta", "quarenta", "cinquenta", "sessenta", "setenta",
                                      "oitenta", "noventa"};
  static const QStringList centenas = {"", "cento", "duzentas", "trezentas", "quatrocentas", "quinhentas",
                                       "seiscentas", "setecentas", "oitocentas", "novecentas"};
  // The group is padded to three digits and cut to the last three, so "5" becomes "005" and an
  // empty group becomes "000", which spells as empty.
  const QString g = grupo.rightJustified(3, u'0').right(3);
  const int c = g[0].digitValue(), d = g[1].digitValue(), u = g[2].digitValue();
  if (c < 0 || d < 0 || u < 0) return {};
  QString dezena, ultima;
  // Eleven to nineteen have their own words; ten goes to the else branch and spells "dez".
  if (d == 1 && u != 0) {
    ultima = dezenove[u];
  } else {
    dezena = dezenas[d];
    ultima = unidades[u];
  }
  // "Cem" is used only for exactly one hundred; 115 gives "cento e quinze".
  const QString centena = c == 1 && dezena.isEmpty() && ultima.isEmpty() ? QStringLiteral("Cem") : centenas[c];
  QString resto = dezena;
  if (!dezena.isEmpty() && !ultima.isEmpty()) resto += QStringLiteral(" e ");
  resto += ultima;
  if (centena.isEmpty()) return resto;
  return resto.isEmpty() ? centena : centena + QStringLiteral(" e ") + resto;
}

QString NumeroPorExtenso(int64_t numero) {
  // An out-of-range number is spelled as 9999: "nove Mil e novecentas e noventa e nove".
  if (numero < 0 || numero > 999999) numero = 9999;
  if (numero == 0) return QStringLiteral("zero");
  const QString digitos = QString::number(numero).rightJustified(6, u'0');
  const QString milhar = CentenaPorExtenso(digitos.left(3));
  const QString unidade = CentenaPorExtenso(digitos.mid(3));
  QString texto;
  if (!milhar.isEmpty()) texto = milhar + QStringLiteral(" Mil");
  // "e" only joins a thousands part to the units that follow it: 1,000 is "uma Mil".
  if (!milhar.isEmpty() && !unidade.isEmpty()) texto += QStringLiteral(" e ");
  texto += unidade;
  return texto;
}

}  // namespace NomesCopia
