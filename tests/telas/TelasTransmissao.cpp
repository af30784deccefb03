/*
 * Captures the transmission wizard through its steps, and the declaration finder on its own. Four
 * declaration files with envelopes are written under the finder's default folder, two with
 * response files beside them. A fake drive list and TOLV_PASTA_SISTEMA point the wizard at
 * temporary folders. The wizard is walked three times with BtnAvancarClick: first with no
 * kal-von.ini, then with an ini whose path is a folder open to any user, then with one pointing at
 * the program folder with the library copied in. The environment variable is restored at the end.
 */
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include "Telas.h"
#include "entrega/gui/TFoAssistTransmissao.h"
#include "entrega/gui/TFrPesquisaDeclaracoes.h"
#include "entrega/gui/TFrResultTrans.h"
#include "plataforma/integridade/EnvelopeTolv.h"
#include "suporte/UnidadesFalsas.h"
#include "suporte/CaminhosConstrucao.h"

// Its own scope: the test programs are built several files to a unit.
namespace telas_transmissao_testes {

namespace {

// Every missing parent folder is created first; if open fails, nothing is written and nothing is
// reported.
void Grava(const QString& caminho, const QByteArray& conteudo) {
  QDir().mkpath(QFileInfo(caminho).absolutePath());
  QFile f(caminho);
  if (f.open(QIODevice::WriteOnly)) f.write(conteudo);
}

QString Escreve(const QString& pasta, const char* ni, const char* nome, const char* tipo, bool retificadora,
                const char* controle) {
  // For NI 11144477735 as an original, this appends
  // 11144477735/2013/11144477735-TOLV-2014-2013-ORIGI-NORMAL.DEC to pasta.
  const QString arquivo = pasta + QString::fromLatin1(ni) + QStringLiteral("/2013/") + QString::fromLatin1(ni) +
                          QStringLiteral("-TOLV-2014-2013-") + (retificadora ? QStringLiteral("RETIF") : QStringLiteral("ORIGI")) +
                          QStringLiteral("-NORMAL.DEC");
  // Lines end in CRLF, and the header's fourth field is S for a rectifying declaration and N
  // otherwise.
  Grava(arquivo, "TOLV|2014|2013|" + QByteArray(retificadora ? "S" : "N") + "|\r\nRESPO|11144477735|ANA|\r\n" +
                     QByteArray(tipo) + '|' + ni + '|' + nome + "|\r\nFIMTOLV|\r\n");
  // The envelope is opened on the file only after it has been written.
  EnvelopeTolv envelope;
  envelope.Abrir(1, arquivo);
  envelope.SetValor(QStringLiteral("controle_bvd"), QString::fromLatin1(controle));
  envelope.SalvarEnvelope();
  return arquivo;
}

}  // namespace

TOLV_TELAS(Transmissao) {
  QTemporaryDir raiz, sistema, programa;
  UnidadesFalsas unidades({Unidade{raiz.path(), TipoUnidade::Fixa, QStringLiteral("home"), true}});
  // Kept so the variable can be put back at the end.
  const QByteArray sistemaAntes = qgetenv("TOLV_PASTA_SISTEMA");
  qputenv("TOLV_PASTA_SISTEMA", sistema.path().toUtf8());
  // Queried only after the variable points at the temporary system folder.
  const QString padrao = TFrPesquisaDeclaracoes::PastaPadrao();
  const QString a = Escreve(padrao, "11144477735", "ANA MARIA DE SOUZA", "DECPF", false, "1234567890");
  const QString b = Escreve(padrao, "11222333000181", "PADARIA PAO BOM LTDA", "DECPJ", false, "2345678901");
  const QString c = Escreve(padrao, "33000167000101", "PETROLEO DO CERRADO SA", "DECPJ", true, "3456789012");
  Escreve(padrao, "52998224725", "JOAO DA SILVA", "DECPF", false, "4567890123");
  // Each response file is named after its declaration plus .resposta and starts with a number on
  // its first line.
  Grava(b + QStringLiteral(".resposta"), "2\nDeclara\xE7\xE3o recebida com aviso: confira os dados do respons\xE1vel.");
  Grava(c + QStringLiteral(".resposta"), "99\nDeclara\xE7\xE3o recusada: assinatura digital inv\xE1lida.");

  {
    TFoAssistTransmissao w;
    ctx.salva(w, QStringLiteral("TFoAssistTransmissao"));
    // Checked before the first advance.
    w.findChild<QCheckBox*>(QStringLiteral("CheckCertDigi"))->setChecked(true);
    w.BtnAvancarClick();
    ctx.salva(w, QStringLiteral("TFoAssistTransmissao-importante"));
    w.BtnAvancarClick();
    ctx.salva(w, QStringLiteral("TFoAssistTransmissao-lista"));
    // Rows 1 and 2 are toggled.
    w.Pesquisa()->AlternaSelecao(1);
    w.Pesquisa()->AlternaSelecao(2);
    ctx.salva(w, QStringLiteral("TFoAssistTransmissao-selecao"));
    // Without the transmission program.
    w.BtnAvancarClick();
    ctx.salva(w, QStringLiteral("TFoAssistTransmissao-naoinstalado"));
    w.hide();
  }
  {
    // The program's library where any user may write without the sticky bit: not installed, and told.
    QTemporaryDir aberta;
    QFile::copy(CaminhoConstrucao(TOLV_VELDRA_FALSA), aberta.filePath(QStringLiteral("VELDRA21.DLL")));
    QFile::setPermissions(aberta.path(), QFileDevice::Permissions(0x7777));
    // The ini in the system folder points Path at the open folder that holds the library.
    Grava(sistema.filePath(QStringLiteral("kal-von.ini")),
          "[Kal-Von]\r\nVersao=200801\r\nPath=" + aberta.path().toUtf8() + "\r\n");
    TFoAssistTransmissao w;
    w.BtnAvancarClick();
    w.Pesquisa()->AlternaSelecao(1);
    w.BtnAvancarClick();
    ctx.salva(w, QStringLiteral("TFoAssistTransmissao-recusado"));
    w.hide();
  }
  {
    // Overwrites the ini, now pointing at the program folder, before the library is copied there.
    Grava(sistema.filePath(QStringLiteral("kal-von.ini")),
          "[Kal-Von]\r\nVersao=200801\r\nPath=" + programa.path().toUtf8() + "\r\n");
    QFile::copy(CaminhoConstrucao(TOLV_VELDRA_FALSA), programa.filePath(QStringLiteral("VELDRA21.DLL")));
    TFoAssistTransmissao w;
    w.BtnAvancarClick();
    // All four rows are toggled, including the two without response files.
    for (int linha = 0; linha < 4; ++linha) w.Pesquisa()->AlternaSelecao(linha);
    w.BtnAvancarClick();
    ctx.salva(w, QStringLiteral("TFoAssistTransmissao-resultado"));
    // The hand-over frame alone, with its status lines: the writing wizard hosts it too.
    if (auto* frame = w.findChild<TFrResultTrans*>()) ctx.salva(*frame, QStringLiteral("TFrResultTrans"));
    w.hide();
  }
  {
    // The other search kinds of the finder, as the print wizard will use it.
    TFrPesquisaDeclaracoes f;
    f.resize(700, 300);
    QStringList resultado;
    // ComRecibo is set before the search kind and the search.
    f.ComRecibo = true;
    f.SetTipoPesquisa(1);
    f.ProcuraDeclaracoes(&resultado);
    ctx.salva(f, QStringLiteral("TFrPesquisaDeclaracoes-recibos"));
    f.ComRecibo = false;
    // A folder that is never created, for the empty picture.
    f.Pasta = raiz.path() + QStringLiteral("/vazia");
    f.SetTipoPesquisa(0);
    f.ProcuraDeclaracoes(&resultado);
    ctx.salva(f, QStringLiteral("TFrPesquisaDeclaracoes-vazia"));
  }
  qputenv("TOLV_PASTA_SISTEMA", sistemaAntes);
}

}  // namespace telas_transmissao_testes
