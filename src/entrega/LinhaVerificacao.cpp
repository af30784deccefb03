/*
 * Saves and loads the verification result rows as XML, through an in-memory table with five
 * columns, in Verifica.xml under the data folder.
 */
#include "entrega/LinhaVerificacao.h"

#include "nucleo/configuracao/Diretorios.h"
#include "plataforma/bd/ConjuntoMemoria.h"

namespace {

using Coluna = bd::ConjuntoMemoria::Coluna;
using Tipo = bd::ConjuntoMemoria::Tipo;

const QString kDescricao = QStringLiteral("DESCRICAO");
const QString kAQuemPertence = QStringLiteral("A_QUEM_PERTENCE");
const QString kQuemEh = QStringLiteral("QUEM_EH");
const QString kGravidade = QStringLiteral("GRAVIDADE");
const QString kObjeto = QStringLiteral("OBJETO");

// This order fixes the column indices 0 to 4 that Salva writes by position.
std::vector<Coluna> Colunas() {
  return {{kDescricao, Tipo::Texto, LinhaVerificacao::kLarguraDescricao},
          {kAQuemPertence, Tipo::Texto, LinhaVerificacao::kLarguraChave},
          {kQuemEh, Tipo::Texto, LinhaVerificacao::kLarguraChave},
          {kGravidade, Tipo::Inteiro, 0},
          {kObjeto, Tipo::Inteiro, 0}};
}

}  // namespace

namespace ListaVerificacao {

QString Arquivo() { return DiretorioDados() + QStringLiteral("/Verifica.xml"); }

bool Salva(const QString& caminho, const std::vector<LinhaVerificacao>& linhas, QString* erro) {
  bd::ConjuntoMemoria conjunto(Colunas());
  for (const LinhaVerificacao& l : linhas) {
    conjunto.acrescenta();
    // The row just added is always the last one.
    const int n = conjunto.quantidade() - 1;
    conjunto.define(n, 0, l.descricao);
    conjunto.define(n, 1, l.aQuemPertence);
    conjunto.define(n, 2, l.quemEh);
    conjunto.define(n, 3, l.gravidade);
    conjunto.define(n, 4, l.objeto);
  }
  return conjunto.salvaXml(caminho, erro);
}

std::optional<std::vector<LinhaVerificacao>> Carrega(const QString& caminho, QString* erro) {
  bd::ConjuntoMemoria conjunto;
  // A file that cannot be read as XML gives no rows at all, not an empty list.
  if (!conjunto.carregaXml(caminho, erro)) return std::nullopt;
  // On loading, the columns are found by name, so their order in the file may differ. If any one
  // of them is missing, the whole file is refused.
  const int colunas[] = {conjunto.indiceColuna(kDescricao), conjunto.indiceColuna(kAQuemPertence),
                         conjunto.indiceColuna(kQuemEh), conjunto.indiceColuna(kGravidade),
                         conjunto.indiceColuna(kObjeto)};
  for (int c : colunas) {
    if (c < 0) {
      if (erro) *erro = QStringLiteral("O arquivo não tem as colunas da lista de pendências.");
      return std::nullopt;
    }
  }
  std::vector<LinhaVerificacao> linhas;
  linhas.reserve(size_t(conjunto.quantidade()));
  for (int i = 0; i < conjunto.quantidade(); ++i) {
    LinhaVerificacao l;
    l.descricao = conjunto.valor(i, colunas[0]).comoTexto();
    l.aQuemPertence = conjunto.valor(i, colunas[1]).comoTexto();
    l.quemEh = conjunto.valor(i, colunas[2]).comoTexto();
    // The two numeric columns are narrowed to int.
    l.gravidade = int(conjunto.valor(i, colunas[3]).comoInteiro());
    l.objeto = int(conjunto.valor(i, colunas[4]).comoInteiro());
    linhas.push_back(std::move(l));
  }
  return linhas;
}

}  // namespace ListaVerificacao
