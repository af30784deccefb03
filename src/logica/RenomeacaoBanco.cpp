#include "logica/RenomeacaoBanco.h"

#include <QFile>

#include "nucleo/configuracao/ArquivosDeclaracao.h"
#include "nucleo/configuracao/Diretorios.h"
#include "plataforma/bd/Conexao.h"
#include "plataforma/sistema/PastaSegura.h"

ResultadoRenomeacao RenomeiaBancoAlterado(const QString& anterior, const QString& novo,
                                          const std::function<void()>& voltaIndice) {
  const QString de = DiretorioDados() + u'/' + anterior;
  const QString para = DiretorioDados() + u'/' + novo;
  if (anterior.isEmpty() || novo.isEmpty() || anterior.compare(novo, Qt::CaseInsensitive) == 0) return {true, {}};
  const PastaSegura dados(DiretorioDados());
  if (!dados.Existe(anterior)) return {dados.Existe(novo), {}};
  // The index collection made the new name beside the old one and could not remove the old: the
  // file is already under the new name.
  if (ArquivosDeclaracao::MesmoArquivo(anterior, novo) && !bd::Conexao::arquivoEmUso(de) &&
      ArquivosDeclaracao::RemoveNome(anterior))
    return {true, {}};
  QString erro;
  if (dados.Existe(novo))
    erro = QStringLiteral("Já existe no diretório de dados o arquivo %1, que não será apagado. O banco de dados da "
                          "declaração não foi renomeado e continua no arquivo %2.")
               .arg(novo, anterior);
  else if (bd::Conexao::arquivoEmUso(de) || !dados.Renomeia(anterior, dados, novo))
    erro = QStringLiteral("Não foi possível renomear o banco de dados %1 para %2. A declaração continua no arquivo %1.")
               .arg(anterior, novo);
  if (erro.isEmpty()) return {true, {}};
  if (voltaIndice) voltaIndice();
  return {false, erro};
}
