/*
 * Cuts lines of an import file into cells for a preview table, with their column titles, alignment
 * codes and widths. Receipt lines go through TRegistroComprovante, which formats each field by its
 * number. Declaration lines are cut at fixed positions counted from 1. A caller checks
 * EntraNaAmostra and LeiauteB for each line before asking for its cells.
 */
#include "validador/AmostraImportacao.h"

#include "nucleo/comprovantes/TRegistroComprovante.h"
#include "nucleo/valores/UtilTexto.h"

namespace AmostraComprovante {

const QStringList& Titulos() {
  static const QStringList titulos{
      QStringLiteral("Beneficiario"),   QStringLiteral("Prev.Oficial"), QStringLiteral("Prev.Privada"),
      QStringLiteral("Pensão Alim."),   QStringLiteral("Aposentad."),   QStringLiteral("Diárias"),
      QStringLiteral("Invalidez"),      QStringLiteral("Lucro de PJ"),  QStringLiteral("Titular Micro"),
      QStringLiteral("Indeniz."),       QStringLiteral("Desc. Outros Rend. Isentos"),
      QStringLiteral("Outros Isentos"), QStringLiteral("Informações Complementares")};
  return titulos;
}

// Alignment code 0 for columns 0, 10 and 12, and 1 for every other column.
int Alinhamento(int coluna) { return coluna == 0 || coluna == 10 || coluna == 12 ? 0 : 1; }

QStringList Celulas(const QString& linha) {
  TRegistroComprovante registro;
  registro.SetLinha(linha);
  QStringList celulas;
  // Field numbers start at 1, so column c shows field c + 1.
  for (int c = 0; c < kColunas; ++c) {
    QString texto;
    registro.GetCampoFormatado(c + 1, texto);
    celulas << texto;
  }
  return celulas;
}

}  // namespace AmostraComprovante

namespace AmostraDeclaracao {

namespace {

// Positions are 1-based and inclusive: Trecho(linha, 24, 27) is mid(23, 4). A start past the end
// gives an empty cell, and a short line gives a shorter piece.
QString Trecho(const QString& linha, int inicio, int fim) {
  if (inicio > linha.size()) return {};
  return linha.mid(inicio - 1, fim - inicio + 1);
}

}  // namespace

const QStringList& Titulos() {
  static const QStringList titulos = [] {
    QStringList t{QStringLiteral("Ordem"),  QStringLiteral("Tipo"),   QStringLiteral("CPF/CNPJ"),
                  QStringLiteral("Cód."),   QStringLiteral("T.Ben."), QStringLiteral("CPF/CNPJ"),
                  QStringLiteral("Nome/Nome Empresarial"), QStringLiteral("Pos. 103 a 117")};
    // Gives 38 titles (118 to 673 in steps of 15). With the 8 fixed titles and the last 2, there
    // are 48 columns, the same as Celulas makes.
    for (int p = 118; p <= 673; p += 15) t << QStringLiteral("%1 a %2").arg(p).arg(p + 14);
    t << QStringLiteral("688") << QStringLiteral("689");
    return t;
  }();
  return titulos;
}

int Alinhamento(int coluna) {
  switch (coluna) {
    case 0:
    case 1:
    case 3:
    case 4: return 2;
    case 2:
    case 5:
    case 6: return 0;
    default: return 1;
  }
}

int Largura(int coluna) {
  static constexpr int kLarguras[] = {50, 25, 86, 32, 37, 86, 180};
  return coluna >= 0 && coluna < 7 ? kLarguras[coluna] : 0;
}

// Shape B needs two things: the character at position 9 is "8", and the first line's text compares
// as a string at or after "2007".
bool LeiauteB(const QString& linha, const QString& textoPrimeiraLinha) {
  return linha.mid(8, 1) == u"8" && textoPrimeiraLinha >= QLatin1String("2007");
}

bool EntraNaAmostra(const QString& linha) {
  const QString tipo = linha.mid(8, 1);
  return tipo == u"2" || tipo == u"5" || tipo == u"8";
}

QStringList Celulas(const QString& linha, bool leiauteB) {
  // Shape B moves everything after the kind three positions to the right.
  const int d = leiauteB ? 3 : 0;
  QStringList c;
  c << Trecho(linha, 1, 8) << Trecho(linha, 9, 9) << Trecho(linha, 10, 23 + d) << Trecho(linha, 24 + d, 27 + d)
    << Trecho(linha, 28 + d, 28 + d);
  // When the column at position 28 is "1", the number takes the 11 positions 32 to 42. Otherwise
  // it takes the 14 positions 29 to 42.
  c << (Trecho(linha, 28 + d, 28 + d) == u"1" ? Trecho(linha, 32 + d, 42 + d) : Trecho(linha, 29 + d, 42 + d));
  // The name without the blanks that fill its positions.
  QString nome = Trecho(linha, 43 + d, 102 + d);
  while (nome.endsWith(u' ')) nome.chop(1);
  c << nome;
  // Makes 39 amounts of 15 positions each, from 103 to 673 (or 106 to 676 in shape B). These fill
  // the "Pos. 103 a 117" column and the 38 range columns.
  for (int p = 103 + d; p <= 673 + d; p += 15) c << ExtraiValorCentavos(linha, p, 15);
  c << Trecho(linha, 688 + d, 688 + d) << Trecho(linha, 689 + d, 689 + d);
  return c;
}

}  // namespace AmostraDeclaracao
