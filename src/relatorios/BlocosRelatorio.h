#pragma once

#include <QString>
#include <QStringList>

#include <functional>
#include <utility>
#include <vector>

namespace relatorio {
class Banda;
}

// The printed pieces the summary, the beneficiary list and the management report share: grey
// block titles, columns of captions with their amounts, the quantities table and the footer note
// on the thirteenth salary.
namespace BlocosRelatorio {

using Par = std::pair<QString, QString>;
inline constexpr qreal kLinha = 14;

// A block's title on the light grey strip (RGB E9 E9 E9), 18 high.
void Titulo(relatorio::Banda& banda, qreal largura, const QString& texto);
void TituloCampo(relatorio::Banda& banda, qreal largura, std::function<QString()> texto);
// A column: its title in bold, then a caption and its amount (right-aligned) per row; a row
// without an amount is a sub-heading, in bold. Returns the height used.
qreal Coluna(relatorio::Banda& banda, qreal x, qreal y, qreal largura, const QString& titulo,
             const std::vector<Par>& pares);
// `n` rows whose captions and amounts `pares` gives when the band prints.
void ColunaCampos(relatorio::Banda& banda, qreal x, qreal y, qreal largura, size_t n,
                  std::function<const std::vector<Par>&()> pares);
// Texts side by side in equal columns (the first left-aligned, the others right-aligned).
void Colunas(relatorio::Banda& banda, qreal y, qreal largura, const QStringList& textos, bool negrito);
void ColunasCampos(relatorio::Banda& banda, qreal y, qreal largura, int n, std::function<QString(int)> texto);

// A row of the quantities table: caption, "Quantidades", "Beneficiários/código"; a heading row
// prints its caption in bold and no values.
struct Quantidade {
  QString rotulo, quantidades, beneficiarios;
  bool titulo = false;
};
// The table under the titles "Quantidades" and "Beneficiários/código"; sets the band's height.
void TabelaQuantidades(relatorio::Banda& banda, qreal largura, const std::vector<Quantidade>& linhas);

// Under the page footer: "**" and " Os valores incluem o Décimo Terceiro Salário", on the pages
// for which `imprime` answers true.
void RodapeDecimoTerceiro(relatorio::Banda& rodape, qreal largura, std::function<bool()> imprime);

}  // namespace BlocosRelatorio
